#include "BareWideWin.h"

#include "BareHeap.h"
#include "BareSystemWin.h"

bool UsesWideApi()
{
    return ChooseTextApi(PlatformId(), IsValidCodePage(CodePage936)) == TTextApi::Wide;
}

TBareWideText::TBareWideText(const char* text)
{
    const int length = MultiByteToWideChar(CodePage936, 0, text, -1, nullptr, 0);
    if (length <= 0)
        return;
    Wide = static_cast<wchar_t*>(BareAlloc(static_cast<size_t>(length) * sizeof(wchar_t)));
    if (Wide && MultiByteToWideChar(CodePage936, 0, text, -1, Wide, length) != length) {
        BareFree(Wide);
        Wide = nullptr;
    }
}

TBareWideText::~TBareWideText()
{
    BareFree(Wide);
}

void AppendInCodePage936(TBareString& out, const wchar_t* text, int length)
{
    const int size = WideCharToMultiByte(CodePage936, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return;
    char* bytes = static_cast<char*>(BareAlloc(static_cast<size_t>(size)));
    if (!bytes) {
        out.MarkIncomplete();
        return;
    }
    WideCharToMultiByte(CodePage936, 0, text, length, bytes, size, nullptr, nullptr);
    out.Append(bytes, static_cast<size_t>(size));
    BareFree(bytes);
}

namespace {

// Appends `name` when it comes back from code page 936 as it was: the system
// maps some characters to look-alikes (a best fit, such as "l" for "ł")
// without saying so, so only the way back tells.
bool AppendExactly(TBareString& out, const wchar_t* name)
{
    TBareString bytes;
    const int length = lstrlenW(name);
    AppendInCodePage936(bytes, name, length);
    const TBareWideText back(bytes.Text());
    if (!bytes.Complete() || !back.Text()) {
        out.MarkIncomplete();
        return true;
    }
    for (int i = 0; i <= length; ++i) {
        if (back.Text()[i] != name[i])
            return false;
    }
    out.Append(bytes.Text(), bytes.Length());
    return true;
}

// GetShortPathNameW is looked up: old systems may lack it. Null when the
// system keeps no short name for `name`; BareFree it.
wchar_t* ShortName(const wchar_t* name)
{
    using TGetShortPathName = DWORD(WINAPI*)(LPCWSTR, LPWSTR, DWORD);
    const auto getShortPathName = reinterpret_cast<TGetShortPathName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetShortPathNameW")));
    const DWORD size = getShortPathName ? getShortPathName(name, nullptr, 0) : 0;
    auto* shortName = size != 0 ? static_cast<wchar_t*>(BareAlloc(size * sizeof(wchar_t))) : nullptr;
    const DWORD length = shortName ? getShortPathName(name, shortName, size) : 0;
    if (shortName && (length == 0 || length >= size)) {
        BareFree(shortName);
        return nullptr;
    }
    return shortName;
}

} // namespace

bool AppendSystemName(TBareString& out, const wchar_t* name)
{
    // AppendExactly appends only what comes back unchanged.
    const bool fits = AppendExactly(out, name);
    wchar_t* shortName = fits ? nullptr : ShortName(name);
    const TKeptName kept = ChooseKeptName(fits, shortName && AppendExactly(out, shortName));
    BareFree(shortName);
    if (kept == TKeptName::Refused)
        SetLastError(NameOutside936Error);
    return kept != TKeptName::Refused;
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (!UsesWideApi())
        return MessageBoxA(owner, text, caption, type);
    const TBareWideText wideText(text);
    const TBareWideText wideCaption(caption ? caption : "");
    if (!wideText.Text() || !wideCaption.Text())
        return 0;
    return MessageBoxW(owner, wideText.Text(), caption ? wideCaption.Text() : nullptr, type);
}
