#include "CmnFunc2Win.h"

#include <shlobj.h>

#include <vector>

#include "CriticalErrorBoxesWin.h"
#include "FaultHookWin.h"
#include "FileApiWin.h"
#include "FindFilesWin.h"
#include "RegistryApiWin.h"
#include "SystemLibraryWin.h"
#include "SystemNameWin.h"
#include "TextApiWin.h"
#include "WindowsVersionWin.h"

namespace {

constexpr DWORD FixedPathBufferSize = MAX_PATH; // 260 bytes
constexpr std::size_t EnvVarStartSize = 255;

// A fixed 260-character answer of GetWindowsDirectory and its kin; empty
// when the call fails or the answer does not fit.
template <typename TText, typename TChar, typename Call>
TText FixedPathAnswer(Call call)
{
    TChar buffer[FixedPathBufferSize];
    UINT length = call(buffer, FixedPathBufferSize);
    if (length == 0 || length >= FixedPathBufferSize)
        return {};
    return TText(std::basic_string_view<TChar>(buffer, length));
}

// A name the system handed over, in code page 936 as it is or as its short
// name; empty when code page 936 can hold neither.
std::string NameOrShortName936(std::wstring_view name)
{
    bool exact = false;
    std::string bytes = To936(name, &exact);
    return exact ? bytes : ShortName936(name).value_or(std::string());
}

bool IsUsableTempDir(const std::string& path)
{
    return !path.empty() && IsDirectory(path);
}

bool IsDotEntry(const std::string& name)
{
    return name == "." || name == "..";
}

bool IsLink(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void DeleteDirEntry(const std::string& dir, const TFoundFile& entry, bool& nestedTreesRemoved)
{
    std::string path = dir + entry.Name;
    if (entry.Attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributes936(path, entry.Attributes & ~FILE_ATTRIBUTE_READONLY);
    if (!(entry.Attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFile936(path);
    } else if (!IsDotEntry(entry.Name)) {
        if (!DeleteDirTree(path))
            nestedTreesRemoved = false;
    }
}

// A key made with REG_OPTION_CREATE_LINK holds the name of the key it stands
// for in this value; opened with REG_OPTION_OPEN_LINK, it shows it.
bool IsRegistryLink(HKEY openedAsLink)
{
    DWORD type = 0;
    std::vector<uint8_t> target;
    return RegQueryValue936(openedAsLink, "SymbolicLinkValue", type, target) == ERROR_SUCCESS && type == REG_LINK;
}

// RegDeleteKey follows a link and deletes the key it names; only the native
// call deletes the link itself, through a handle opened as the link.
bool DeleteRegistryLink(HKEY key, const std::string& linkName)
{
    using NtDeleteKeyFn = LONG(WINAPI*)(HANDLE);
    const auto ntDeleteKey = SystemFunction<NtDeleteKeyFn>("ntdll.dll", "NtDeleteKey");
    HKEY link;
    if (!ntDeleteKey || RegOpenKey936(key, linkName, DELETE, link, REG_OPTION_OPEN_LINK) != ERROR_SUCCESS)
        return false;
    bool deleted = !FaultStep("NtDeleteKey", linkName) && ntDeleteKey(link) >= 0;
    RegCloseKey(link);
    return deleted;
}

void DeleteSubkeysOf(HKEY key)
{
    std::string name;
    DWORD index = 0;
    for (;;) {
        if (RegEnumKey936(key, index, name) != ERROR_SUCCESS)
            return;
        // A deleted subkey lets the next one move into this index; an
        // undeletable one has to be stepped over.
        if (!DeleteRegKeyTree(key, name))
            ++index;
    }
}

// The shell functions of the new shell, which the shell of NT 3.51 lacks:
// looked up at run time, so that a program that needs them still starts
// there.
struct TNewShellFunctions {
    using SHGetMallocFn = HRESULT(WINAPI*)(IMalloc**);
    using SHGetSpecialFolderLocationFn = HRESULT(WINAPI*)(HWND, int, LPITEMIDLIST*);
    using SHGetPathFromIDListFn = BOOL(WINAPI*)(LPCITEMIDLIST, LPSTR);
    using SHGetPathFromIDListWFn = BOOL(WINAPI*)(LPCITEMIDLIST, LPWSTR);

    const SHGetMallocFn GetMalloc = SystemFunction<SHGetMallocFn>("shell32.dll", "SHGetMalloc");
    const SHGetSpecialFolderLocationFn GetSpecialFolderLocation =
        SystemFunction<SHGetSpecialFolderLocationFn>("shell32.dll", "SHGetSpecialFolderLocation");
    const SHGetPathFromIDListFn GetPathFromIDList =
        SystemFunction<SHGetPathFromIDListFn>("shell32.dll", "SHGetPathFromIDListA");
    const SHGetPathFromIDListWFn GetPathFromIDListW =
        SystemFunction<SHGetPathFromIDListWFn>("shell32.dll", "SHGetPathFromIDListW");

    // A folder under a user name that code page 936 cannot hold is taken by
    // its short name, and is missing when it has none.
    std::string PathFromIDList(LPCITEMIDLIST items) const
    {
        if (UseWideApi() && GetPathFromIDListW) {
            wchar_t wide[FixedPathBufferSize];
            return GetPathFromIDListW(items, wide) ? NameOrShortName936(wide) : std::string();
        }
        char buffer[FixedPathBufferSize];
        return GetPathFromIDList(items, buffer) ? std::string(buffer) : std::string();
    }
};

} // namespace

std::string FullPathName(const std::string& path)
{
    std::string full = FullPathName936(path);
    return full.empty() ? path : full;
}

DWORD PathAttributes(const std::string& path)
{
    TCriticalErrorBoxesOff noBoxes;
    return FileAttributes936(PathForAttributes(path));
}

bool IsDirectory(const std::string& path)
{
    DWORD attributes = PathAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool PathExists(const std::string& path)
{
    return PathAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

std::string ShortPathOf(const std::string& path)
{
    if (UseWideApi())
        return ShortName936(WideFrom936(path)).value_or(path);
    std::string shortPath = CallWithGrowingBuffer(FixedPathBufferSize, [&](char* buffer, std::size_t size) {
        return static_cast<std::size_t>(GetShortPathNameA(path.c_str(), buffer, static_cast<DWORD>(size)));
    });
    return shortPath.empty() ? path : shortPath;
}

std::vector<std::string> SubfolderNames(const std::string& dir)
{
    std::vector<std::string> names;
    for (const TFoundFile& found : FindFiles936(WithBackslash(dir) + "*", TUnnamable::PassOver)) {
        if ((found.Attributes & FILE_ATTRIBUTE_DIRECTORY) && !IsDotEntry(found.Name))
            names.push_back(found.Name);
    }
    return names;
}

bool DeleteDirTree(const std::string& dir)
{
    // A junction or directory link: remove the link, never what it points to,
    // which lies outside the tree being deleted.
    if (IsLink(PathAttributes(dir)))
        return RemoveDirectory936(PathForAttributes(dir)) != 0;
    std::string prefix = WithBackslash(dir);
    bool nestedTreesRemoved = true;
    // What cannot be named in code page 936 cannot be deleted either: it
    // stays, and so does the folder.
    for (const TFoundFile& entry : FindFiles936(prefix + "*", TUnnamable::PassOver))
        DeleteDirEntry(prefix, entry, nestedTreesRemoved);
    bool removed = RemoveDirectory936(dir) != 0;
    return nestedTreesRemoved && removed;
}

// Taken as names the system hands over: a Windows folder that code page 936
// cannot hold is known by its short name.
std::string WindowsDir()
{
    if (UseWideApi())
        return NameOrShortName936(FixedPathAnswer<TWideText, wchar_t>(GetWindowsDirectoryW));
    return FixedPathAnswer<std::string, char>(GetWindowsDirectoryA);
}

std::string SystemDir()
{
    if (UseWideApi())
        return NameOrShortName936(FixedPathAnswer<TWideText, wchar_t>(GetSystemDirectoryW));
    return FixedPathAnswer<std::string, char>(GetSystemDirectoryA);
}

// The variables read hold names (a drive, a folder): one that code page 936
// cannot hold is taken by its short name, and is missing when it has none.
std::string ReadWideEnvVar(const std::string& name)
{
    const TWideText wideName = WideFrom936(name);
    TWideText value;
    value.resize(EnvVarStartSize);
    for (;;) {
        const DWORD length =
            GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size() + 1));
        if (length <= value.size()) {
            value.resize(length);
            break;
        }
        value.resize(length);
    }
    return NameOrShortName936(value);
}

std::string ReadEnvVar(const std::string& name)
{
    if (UseWideApi())
        return ReadWideEnvVar(name);
    return CallWithGrowingBuffer(EnvVarStartSize, [&](char* buffer, std::size_t size) {
        return static_cast<std::size_t>(GetEnvironmentVariableA(name.c_str(), buffer, static_cast<DWORD>(size)));
    });
}

std::string TempDir()
{
    std::string dir = ReadEnvVar("TMP");
    if (!IsUsableTempDir(dir))
        dir = ReadEnvVar("TEMP");
    if (!IsUsableTempDir(dir))
        dir = WindowsDir();
    return WithBackslash(FullPathName(dir));
}

std::string SpecialFolderPath(int csidl)
{
    if (!IsNewShell())
        return {};
    TNewShellFunctions shell;
    if (!shell.GetMalloc || !shell.GetSpecialFolderLocation || !shell.GetPathFromIDList)
        return {};
    IMalloc* allocator = nullptr;
    if (shell.GetMalloc(&allocator) != S_OK || !allocator)
        return {};
    std::string path;
    LPITEMIDLIST items = nullptr;
    if (shell.GetSpecialFolderLocation(nullptr, csidl, &items) == S_OK && items) {
        path = shell.PathFromIDList(items);
        allocator->Free(items);
    }
    allocator->Release();
    return path;
}

std::string CurrentVersionPath(const std::string& valueName)
{
    if (!IsNewShell())
        return {};
    HKEY key;
    if (RegOpenKey936(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", KEY_QUERY_VALUE, key) !=
        ERROR_SUCCESS)
        return {};
    std::string path;
    if (!ReadRegString(key, valueName, path))
        path.clear();
    RegCloseKey(key);
    return path;
}

std::string ProgramFilesPath()
{
    return CurrentVersionPath("ProgramFilesDir");
}

std::string CommonFilesPath()
{
    return CurrentVersionPath("CommonFilesDir");
}

// On NT the command line is read as wide text, so that a folder named on it
// in Chinese arrives whole whatever the system's code page; a character code
// page 936 lacks becomes '?', which no name check lets through.
std::string WholeCommandLine()
{
    if (UseWideApi())
        return To936(GetCommandLineW());
    return GetCommandLineA();
}

std::string CommandTail()
{
    return CommandTailOf(WholeCommandLine());
}

int CommandParamCount()
{
    return CommandParamCountOf(CommandTail());
}

std::string CommandParam(int index)
{
    if (index != 0)
        return CommandParamOf(CommandTail(), index);
    return ModuleFileName936(nullptr);
}

bool ReadRegString(HKEY key, const std::string& valueName, std::string& text)
{
    std::string found;
    if (RegQueryString936(key, valueName, found) != ERROR_SUCCESS)
        return false;
    text = std::move(found);
    return true;
}

bool RegValuePresent(HKEY key, const std::string& valueName)
{
    DWORD type = 0;
    std::vector<uint8_t> data;
    return RegQueryValue936(key, valueName, type, data) == ERROR_SUCCESS;
}

bool DeleteRegKeyTree(HKEY key, const std::string& subkeyName)
{
    // Off NT, RegDeleteKey removes the subkeys itself, and there are no links.
    if (!IsWinNT())
        return !FaultStep("RegDeleteKey", subkeyName) && RegDeleteKey936(key, subkeyName) == ERROR_SUCCESS;
    // Opened as the link it may be, not as the key a link names: that key
    // lies outside the tree being deleted.
    HKEY subkey;
    if (RegOpenKey936(key, subkeyName, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE, subkey, REG_OPTION_OPEN_LINK) !=
        ERROR_SUCCESS)
        return false;
    bool isLink = IsRegistryLink(subkey);
    if (!isLink)
        DeleteSubkeysOf(subkey);
    RegCloseKey(subkey);
    if (isLink)
        return DeleteRegistryLink(key, subkeyName);
    return !FaultStep("RegDeleteKey", subkeyName) && RegDeleteKey936(key, subkeyName) == ERROR_SUCCESS;
}

bool IsWinNT()
{
    return WindowsVersion().dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool IsNewShell()
{
    enum : unsigned char { Unknown, No, Yes };
    static unsigned char cached = Unknown;
    if (cached == Unknown)
        cached = WindowsVersion().dwMajorVersion >= 4 ? Yes : No;
    return cached == Yes;
}

bool HasAdminRights()
{
    if (!IsWinNT())
        return true;
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE);
    if (!manager)
        return false;
    CloseServiceHandle(manager);
    return true;
}

bool WriteIniValue(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& fileName)
{
    if (fileName.empty())
        return !FaultStep("WriteProfileString", "WIN.INI") &&
               WriteProfileStringA(section.c_str(), key.c_str(), value.c_str()) != 0;
    return !FaultStep("WritePrivateProfileString", fileName) &&
           WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), fileName.c_str()) != 0;
}
