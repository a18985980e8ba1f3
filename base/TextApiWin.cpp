/*
 * Converts between code page 936 bytes and wide text with the system's conversion functions. Each
 * conversion takes two calls: one to size the result and one to fill it. Whether the wide
 * functions are used is decided once per process and then reused by every wrapper.
 */
#include "TextApiWin.h"

#include "TextApi.h"
#include "WindowsVersionWin.h"

namespace {

std::string FromWide(UINT codePage, std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // A first call with no buffer returns the byte count the result needs.
    const int length = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

} // namespace

TWideText WideFromCodePage(UINT codePage, std::string_view text)
{
    TWideText wide;
    if (text.empty())
        return wide;
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    wide.resize(static_cast<size_t>(length));
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

bool UseWideApi()
{
    // Computed on the first call and cached; only an NT platform with the 936 tables installed
    // gets the wide functions.
    static const bool wide =
        ChooseTextApi(WindowsVersion().dwPlatformId, IsValidCodePage(CodePage936)) == TTextApi::Wide;
    return wide;
}

TWideText WideFrom936(std::string_view text)
{
    return WideFromCodePage(CodePage936, text);
}

TWideText WideForSystem(std::string_view text)
{
    return WideFromCodePage(UseWideApi() ? CodePage936 : CP_ACP, text);
}

std::string To936(std::wstring_view text, bool* exact)
{
    std::string bytes = FromWide(CodePage936, text);
    // The system maps some characters to look-alikes (a best fit, such as
    // "l" for "ł") without saying so: only the way back tells.
    if (exact)
        *exact = WideFrom936(bytes) == text;
    return bytes;
}

bool FitsCodePage(UINT codePage, std::wstring_view text)
{
    // The same out-and-back comparison as in To936, for any code page.
    return WideFromCodePage(codePage, FromWide(codePage, text)) == text;
}
