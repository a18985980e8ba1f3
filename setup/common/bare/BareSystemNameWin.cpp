#include "BareSystemNameWin.h"

#include <windows.h>

#include "BareHeap.h"
#include "BareWideWin.h"

namespace {

// The most any of these names can be, terminating null included.
constexpr DWORD LongestName = 32768;

// Calls `get(buffer, size)`, which returns the length of what it wrote or the
// size it needs, with a buffer that grows until the whole text fits, then
// `keep(buffer, length)`. False when the call fails or there is no memory.
template <class TChar, class TGet, class TKeep>
bool WholeText(TGet get, TKeep keep)
{
    for (DWORD room = MAX_PATH; room <= LongestName; room *= 2) {
        auto* buffer = static_cast<TChar*>(BareAlloc(room * sizeof(TChar)));
        if (!buffer)
            return false;
        const DWORD length = get(buffer, room);
        const bool kept = length != 0 && length < room && keep(buffer, length);
        BareFree(buffer);
        if (length == 0 || length < room)
            return kept;
    }
    return false;
}

// The text an ANSI function gives, as it is.
template <class TGet>
bool AnsiText(TBareString& out, TGet get)
{
    return WholeText<char>(get, [&](const char* text, DWORD length) {
        out.Append(text, length);
        return out.Complete();
    });
}

// The name a wide function gives, as AppendSystemName keeps it.
template <class TGet>
bool WideName(TBareString& out, TGet get)
{
    return WholeText<wchar_t>(
        get, [&](const wchar_t* name, DWORD) { return AppendSystemName(out, name) && out.Complete(); });
}

template <class TWideGet, class TAnsiGet>
bool SystemName(TBareString& out, TWideGet wideGet, TAnsiGet ansiGet)
{
    return UsesWideApi() ? WideName(out, wideGet) : AnsiText(out, ansiGet);
}

} // namespace

bool BareCommandLine(TBareString& line)
{
    if (!UsesWideApi()) {
        line.Append(GetCommandLineA());
        return line.Complete();
    }
    const wchar_t* wide = GetCommandLineW();
    AppendInCodePage936(line, wide, lstrlenW(wide));
    return line.Complete();
}

bool BareModuleFileName(TBareString& path)
{
    return SystemName(
        path, [](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(nullptr, buffer, size); },
        [](char* buffer, DWORD size) { return GetModuleFileNameA(nullptr, buffer, size); });
}

bool BareEnvironmentVariable(const char* name, TBareString& value)
{
    if (!UsesWideApi())
        return AnsiText(value, [&](char* buffer, DWORD size) { return GetEnvironmentVariableA(name, buffer, size); });
    const TBareWideText wideName(name);
    return wideName.Text() && WideName(value, [&](wchar_t* buffer, DWORD size) {
               return GetEnvironmentVariableW(wideName.Text(), buffer, size);
           });
}

bool BareWindowsDirectory(TBareString& dir)
{
    return SystemName(
        dir, [](wchar_t* buffer, DWORD size) { return GetWindowsDirectoryW(buffer, size); },
        [](char* buffer, DWORD size) { return GetWindowsDirectoryA(buffer, size); });
}

bool BareFullPathName(const char* path, TBareString& full)
{
    if (!UsesWideApi())
        return AnsiText(full, [&](char* buffer, DWORD size) { return GetFullPathNameA(path, size, buffer, nullptr); });
    const TBareWideText widePath(path);
    return widePath.Text() && WideName(full, [&](wchar_t* buffer, DWORD size) {
               return GetFullPathNameW(widePath.Text(), size, buffer, nullptr);
           });
}
