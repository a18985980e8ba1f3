/*
 * Converts text between the ANSI code page, UTF-16 and UTF-8, always going through UTF-16: ToWide
 * and FromWide each ask the system for the length first and then convert into a string of that
 * size. Only Utf8ToAnsi rejects invalid input bytes instead of letting them be replaced. Empty
 * text returns empty without calling the system.
 */
#include "TextCodecWin.h"

#include "SysErrorWin.h"
#include "UiError.h"

namespace uidriver {

namespace {

std::wstring ToWide(UINT codePage, DWORD flags, const std::string& text)
{
    if (text.empty())
        return {};
    int length = MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
    // The system reports a failure as length 0, which is why empty text is handled before the
    // call.
    if (length == 0)
        throw UiError(SystemErrorText("cannot convert text"));
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string FromWide(UINT codePage, const std::wstring& wide)
{
    if (wide.empty())
        return {};
    int length =
        WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    // Characters missing from the target code page are written as the system's default character
    // rather than failing.
    std::string text(length, '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr, nullptr);
    return text;
}

} // namespace

std::wstring AnsiToWide(const std::string& ansi)
{
    return ToWide(CP_ACP, 0, ansi);
}

std::string AnsiToUtf8(const std::string& ansi)
{
    return FromWide(CP_UTF8, ToWide(CP_ACP, 0, ansi));
}

std::string WideToUtf8(const std::wstring& wide)
{
    return FromWide(CP_UTF8, wide);
}

std::string Utf8ToAnsi(const std::string& utf8)
{
    // MB_ERR_INVALID_CHARS makes malformed UTF-8 a thrown error instead of replacement characters.
    return FromWide(CP_ACP, ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8));
}

std::string SystemErrorText(const std::string& what, DWORD code)
{
    // For what "cannot start x.exe" and code 2 the result is "cannot start x.exe: " followed by
    // the system text and " (2)".
    return what + ": " + SysErrorMessage(code) + " (" + std::to_string(code) + ")";
}

} // namespace uidriver
