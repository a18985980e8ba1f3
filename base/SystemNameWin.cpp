/*
 * Fetches names from the system (the current folder, a full path, a module's file) and keeps them
 * in code page 936. Each text is fetched through WholeText, which grows a buffer until the text
 * fits. On the wide path the result is converted, and a name that does not convert back unchanged
 * is replaced by its short name or refused with EError, as ChooseKeptName decides. The ANSI path
 * returns the system's bytes as they are.
 */
#include "SystemNameWin.h"

#include <algorithm>

#include "Error.h"
#include "TextApi.h"
#include "TextApiWin.h"

namespace {

// Calls `get(buffer, size)`, which returns the length of the text it wrote
// or the size it needs, with a buffer that grows until the whole text fits.
// Empty when the call fails.
template <class TText, class TGet>
TText WholeText(TGet get)
{
    TText text;
    text.resize(MAX_PATH);
    for (;;) {
        const DWORD length = get(text.data(), static_cast<DWORD>(text.size()));
        // A length below the room means the text fit, since that count leaves out the null; a
        // failure returns 0, which gives an empty text.
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        // e.g. 260 characters of room and a need of 300: grows to max(520, 301) = 520; doubling
        // also covers calls that return the full room when they cut the text.
        text.resize(std::max<size_t>(text.size() * 2, length + 1));
    }
}

// GetShortPathNameW is looked up, as old systems may lack it; empty when the
// system keeps no short name for `name`.
TWideText ShortName(const TWideText& name)
{
    using TGetShortPathName = DWORD(WINAPI*)(LPCWSTR, LPWSTR, DWORD);
    const auto getShortPathName = reinterpret_cast<TGetShortPathName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetShortPathNameW")));
    if (!getShortPathName)
        return {};
    return WholeText<TWideText>(
        [&](wchar_t* buffer, DWORD size) { return getShortPathName(name.c_str(), buffer, size); });
}

} // namespace

std::string SystemNameTo936(std::wstring_view name)
{
    bool exact = false;
    std::string bytes = To936(name, &exact);
    // The short name is looked up only when the name itself does not come through exactly.
    const std::optional<std::string> shortName = exact ? std::nullopt : ShortName936(name);
    switch (ChooseKeptName(exact, shortName.has_value())) {
    case TKeptName::AsIs:
        return bytes;
    case TKeptName::ShortName:
        return *shortName;
    case TKeptName::Refused:
        break;
    }
    // The message shows the name with '?' where code page 936 could not hold a character.
    throw EError(NameOutside936Text(bytes));
}

std::optional<std::string> ShortName936(std::wstring_view name)
{
    const TWideText shortName = ShortName(TWideText(name));
    bool exact = false;
    std::string bytes = To936(shortName, &exact);
    // A name without a short name gives an empty text, which is refused just like one the code
    // page changed.
    if (shortName.empty() || !exact)
        return std::nullopt;
    return bytes;
}

std::string CurrentDirectory936()
{
    if (!UseWideApi())
        return WholeText<std::string>([](char* buffer, DWORD size) { return GetCurrentDirectoryA(size, buffer); });
    const auto wide =
        WholeText<TWideText>([](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); });
    // A failed call stays empty instead of going through SystemNameTo936.
    return wide.empty() ? std::string() : SystemNameTo936(wide);
}

std::string FullPathName936(const std::string& path)
{
    if (!UseWideApi()) {
        return WholeText<std::string>(
            [&](char* buffer, DWORD size) { return GetFullPathNameA(path.c_str(), size, buffer, nullptr); });
    }
    const TWideText wide = WideFrom936(path);
    const TWideText full = WholeText<TWideText>(
        [&](wchar_t* buffer, DWORD size) { return GetFullPathNameW(wide.c_str(), size, buffer, nullptr); });
    bool exact = false;
    std::string text = To936(full, &exact);
    // A full path that code page 936 cannot hold gives an empty text, not a short name or EError.
    return exact ? text : std::string();
}

std::string ModuleFileName936(HMODULE module)
{
    std::string path;
    if (UseWideApi()) {
        const auto wide =
            WholeText<TWideText>([&](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(module, buffer, size); });
        if (!wide.empty())
            path = SystemNameTo936(wide);
    } else {
        path =
            WholeText<std::string>([&](char* buffer, DWORD size) { return GetModuleFileNameA(module, buffer, size); });
    }
    // Reached only when the system call failed, since a refused wide name already raised EError.
    if (path.empty())
        throw EError("Cannot find the program file's path");
    return path;
}
