#include "CmnFunc2Win.h"

#include <shlobj.h>

#include <vector>

namespace {

constexpr DWORD FixedPathBufferSize = MAX_PATH;  // 260 bytes
constexpr std::size_t EnvVarStartSize = 255;
constexpr DWORD SystemMessageBufferSize = 256;
// SetDefaultDllDirectories' flag (winbase.h hides it below Windows 8).
constexpr DWORD LoadLibrarySearchSystem32 = 0x00000800;

// Kernel functions that older systems lack are looked up at run time.
template <typename Function>
Function KernelFunction(const char* name)
{
    FARPROC address = GetProcAddress(GetModuleHandleA("kernel32.dll"), name);
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

// A fixed 260-byte answer of GetWindowsDirectory and its kin; empty when
// the call fails or the answer does not fit.
template <typename Call>
std::string FixedPathAnswer(Call call)
{
    char buffer[FixedPathBufferSize];
    UINT length = call(buffer, FixedPathBufferSize);
    if (length == 0 || length >= FixedPathBufferSize)
        return {};
    return std::string(buffer, length);
}

class TCriticalErrorBoxesOff {
public:
    TCriticalErrorBoxesOff() : PreviousMode(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~TCriticalErrorBoxesOff() { SetErrorMode(PreviousMode); }
    TCriticalErrorBoxesOff(const TCriticalErrorBoxesOff&) = delete;
    TCriticalErrorBoxesOff& operator=(const TCriticalErrorBoxesOff&) = delete;

private:
    UINT PreviousMode;
};

std::string FullPathOf(const std::string& path)
{
    std::string full = CallWithGrowingBuffer(FixedPathBufferSize, [&](char* buffer, std::size_t size) {
        return static_cast<std::size_t>(GetFullPathNameA(path.c_str(), static_cast<DWORD>(size), buffer, nullptr));
    });
    return full.empty() ? path : full;
}

bool IsUsableTempDir(const std::string& path)
{
    return !path.empty() && IsDirectory(path);
}

bool IsDotEntry(const char* name)
{
    return lstrcmpA(name, ".") == 0 || lstrcmpA(name, "..") == 0;
}

void DeleteDirEntry(const std::string& dir, const WIN32_FIND_DATAA& entry, bool& nestedTreesRemoved)
{
    std::string path = dir + entry.cFileName;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesA(path.c_str(), entry.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileA(path.c_str());
    } else if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // A junction or directory link: remove the link, never what it
        // points to, which lies outside the tree being deleted.
        if (!RemoveDirectoryA(path.c_str()))
            nestedTreesRemoved = false;
    } else if (!IsDotEntry(entry.cFileName)) {
        if (!DeleteDirTree(path))
            nestedTreesRemoved = false;
    }
}

// Longest subkey name of an open key, as a buffer size in ANSI bytes.
DWORD SubkeyNameBufferSize(HKEY key)
{
    DWORD longest = 0;
    if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS || longest < 1)
        longest = 1;
    // NT counts the longest name in characters; its ANSI form can take two
    // bytes for each of them in a double-byte code page.
    return 2 * longest + 1;
}

void DeleteSubkeysOf(HKEY key)
{
    std::vector<char> name(SubkeyNameBufferSize(key));
    DWORD index = 0;
    for (;;) {
        DWORD nameSize = static_cast<DWORD>(name.size());
        if (RegEnumKeyExA(key, index, name.data(), &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return;
        // A deleted subkey lets the next one move into this index; an
        // undeletable one has to be stepped over.
        if (!DeleteRegKeyTree(key, std::string(name.data(), nameSize)))
            ++index;
    }
}

OSVERSIONINFOA VersionInfo()
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
    GetVersionExA(&info);
    return info;
}

}  // namespace

void RestrictDllSearchToSystem()
{
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    using SetDllDirectoryFn = BOOL(WINAPI*)(LPCSTR);
    if (auto setDefault = KernelFunction<SetDefaultDllDirectoriesFn>("SetDefaultDllDirectories")) {
        if (setDefault(LoadLibrarySearchSystem32))
            return;
    }
    // Without SetDefaultDllDirectories, an empty DLL directory at least takes
    // the current directory out of the search.
    if (auto setDllDirectory = KernelFunction<SetDllDirectoryFn>("SetDllDirectoryA"))
        setDllDirectory("");
}

DWORD PathAttributes(const std::string& path)
{
    TCriticalErrorBoxesOff noBoxes;
    return GetFileAttributesA(PathForAttributes(path).c_str());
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
    std::string shortPath = CallWithGrowingBuffer(FixedPathBufferSize, [&](char* buffer, std::size_t size) {
        return static_cast<std::size_t>(GetShortPathNameA(path.c_str(), buffer, static_cast<DWORD>(size)));
    });
    return shortPath.empty() ? path : shortPath;
}

bool DeleteDirTree(const std::string& dir)
{
    std::string prefix = WithBackslash(dir);
    bool nestedTreesRemoved = true;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((prefix + "*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            DeleteDirEntry(prefix, entry, nestedTreesRemoved);
        } while (FindNextFileA(find, &entry));
        FindClose(find);
    }
    bool removed = RemoveDirectoryA(dir.c_str()) != 0;
    return nestedTreesRemoved && removed;
}

std::string WindowsDir()
{
    return FixedPathAnswer(GetWindowsDirectoryA);
}

std::string SystemDir()
{
    return FixedPathAnswer(GetSystemDirectoryA);
}

std::string ReadEnvVar(const std::string& name)
{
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
    return WithBackslash(FullPathOf(dir));
}

std::string SpecialFolderPath(int csidl)
{
    if (!IsNewShell())
        return {};
    IMalloc* allocator = nullptr;
    if (SHGetMalloc(&allocator) != S_OK || !allocator)
        return {};
    std::string path;
    LPITEMIDLIST items = nullptr;
    if (SHGetSpecialFolderLocation(nullptr, csidl, &items) == S_OK && items) {
        char buffer[FixedPathBufferSize];
        if (SHGetPathFromIDListA(items, buffer))
            path = buffer;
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
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS)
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

std::string CommandTail()
{
    return CommandTailOf(GetCommandLineA());
}

int CommandParamCount()
{
    return CommandParamCountOf(CommandTail());
}

std::string CommandParam(int index)
{
    if (index != 0)
        return CommandParamOf(CommandTail(), index);
    return FixedPathAnswer([](char* buffer, DWORD size) { return GetModuleFileNameA(nullptr, buffer, size); });
}

bool ReadRegString(HKEY key, const std::string& valueName, std::string& text)
{
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    if (size < 2) {
        text.clear();
        return true;
    }
    std::vector<char> buffer(size);
    if (RegQueryValueExA(key, valueName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()),
                         &size) != ERROR_SUCCESS) {
        text.clear();
        return false;
    }
    // The answer ends at its terminating zero; a value stored without one
    // keeps its last character.
    std::size_t length = 0;
    while (length < size && length < buffer.size() && buffer[length] != '\0')
        ++length;
    text.assign(buffer.data(), length);
    return true;
}

bool RegValuePresent(HKEY key, const std::string& valueName)
{
    return RegQueryValueExA(key, valueName.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool DeleteRegKeyTree(HKEY key, const std::string& subkeyName)
{
    // Off NT, RegDeleteKey removes the subkeys itself.
    if (IsWinNT()) {
        HKEY subkey;
        if (RegOpenKeyExA(key, subkeyName.c_str(), 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE, &subkey) !=
            ERROR_SUCCESS)
            return false;
        DeleteSubkeysOf(subkey);
        RegCloseKey(subkey);
    }
    return RegDeleteKeyA(key, subkeyName.c_str()) == ERROR_SUCCESS;
}

bool IsWinNT()
{
    return VersionInfo().dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool IsNewShell()
{
    enum : unsigned char { Unknown, No, Yes };
    static unsigned char cached = Unknown;
    if (cached == Unknown)
        cached = IsNewShellVersion(GetVersion()) ? Yes : No;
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
        return WriteProfileStringA(section.c_str(), key.c_str(), value.c_str()) != 0;
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), fileName.c_str()) != 0;
}

std::string SysErrorMessage(DWORD code)
{
    char buffer[SystemMessageBufferSize];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                  buffer, SystemMessageBufferSize, nullptr);
    return TrimSystemMessage(std::string(buffer, length));
}

std::string SysErrorText(const std::string& text, DWORD code)
{
    return SystemErrorText(text, code, SysErrorMessage(code));
}
