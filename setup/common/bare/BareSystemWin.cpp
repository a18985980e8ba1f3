#include "BareSystemWin.h"

#include "BareFileApiWin.h"
#include "BareSystemNameWin.h"
#include "BareText.h"
#include "BareWideWin.h"
#include "CriticalErrorBoxesWin.h"

namespace {

bool IsDirectory(const char* path)
{
    // A drive without a disk asks no questions here.
    const TCriticalErrorBoxesOff noBoxes;
    TBareString attributesPath;
    size_t length = TextLength(path);
    const bool driveRoot = length == 3 && path[1] == ':';
    if (!driveRoot && EndsWithBackslash(path, length))
        --length;
    attributesPath.Append(path, length);
    const DWORD attributes = BareFileAttributes(attributesPath.Text());
    return attributesPath.Complete() && attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool UsableTempDir(const char* variable, TBareString& dir)
{
    return BareEnvironmentVariable(variable, dir) && IsDirectory(dir.Text());
}

} // namespace

namespace {

// The system's message for `code` as it has it: in code page 936 where the
// texts go to the system as wide characters, in the ANSI code page where not.
void AppendRawSystemMessage(TBareString& out, DWORD code)
{
    // The system sizes the buffer: some messages are longer than any fixed
    // one we would pick.
    constexpr DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    if (UsesWideApi()) {
        wchar_t* buffer = nullptr;
        const DWORD length = FormatMessageW(flags, nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
        if (length != 0 && buffer)
            AppendInCodePage936(out, buffer, static_cast<int>(length));
        LocalFree(buffer);
        return;
    }
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(flags, nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    if (length != 0 && buffer)
        out.Append(buffer, length);
    LocalFree(buffer);
}

} // namespace

void AppendSystemMessage(TBareString& out, DWORD code)
{
    TBareString message;
    AppendRawSystemMessage(message, code);
    if (!message.Complete())
        out.MarkIncomplete();
    else if (message.Length() != 0)
        AppendTrimmedSystemMessage(out, message.Text(), static_cast<uint32_t>(message.Length()));
}

void ShowPlainErrorBox(const char* text)
{
    ShowMessageBox(nullptr, text, nullptr, MB_ICONERROR);
}

void ShowErrorBox(const char* text)
{
    TBareString shown;
    AppendErrorBoxText(shown, text);
    ShowPlainErrorBox(shown.Text());
}

void ShowSystemErrorBox(const char* text, DWORD code)
{
    TBareString message;
    AppendSystemMessage(message, code);
    TBareString whole;
    AppendSystemErrorText(whole, text, code, message.Text());
    ShowErrorBox(whole.Text());
}

void ShowSystemMessageBox(DWORD code)
{
    TBareString message;
    AppendSystemMessage(message, code);
    ShowErrorBox(message.Text());
}

bool FindTempDir(TBareString& dir)
{
    TBareString found;
    if (!UsableTempDir("TMP", found)) {
        found.Clear();
        if (!UsableTempDir("TEMP", found)) {
            found.Clear();
            if (!BareWindowsDirectory(found))
                return false;
        }
    }
    if (!found.Complete() || !BareFullPathName(found.Text(), dir))
        return false;
    if (!EndsWithBackslash(dir.Text(), dir.Length()))
        dir.Append('\\');
    return dir.Complete();
}

void RestrictDllSearchToSystem()
{
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    using SetDllDirectoryFn = BOOL(WINAPI*)(LPCSTR);
    constexpr DWORD SearchSystem32 = 0x800;
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (setDefault && setDefault(SearchSystem32))
        return;
    // Without SetDefaultDllDirectories, an empty DLL directory at least takes
    // the current directory out of the search.
    auto setDllDirectory =
        reinterpret_cast<SetDllDirectoryFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetDllDirectoryA")));
    if (setDllDirectory)
        setDllDirectory("");
}

// A system that does not say counts as neither Win32s nor NT: the 95 family,
// whose ways work everywhere.
DWORD PlatformId()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) ? version.dwPlatformId : VER_PLATFORM_WIN32_WINDOWS;
}

bool IsWin32s()
{
    return PlatformId() == VER_PLATFORM_WIN32s;
}

bool RunsOnNT()
{
    return PlatformId() == VER_PLATFORM_WIN32_NT;
}
