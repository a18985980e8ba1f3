/*
 * Builds the snapshot text by walking four folder trees and two registry trees and reading one
 * extra value, passing each folder, file, key and value to a TSnapshotLines, whose Text sorts the
 * lines. Exclusion is checked here before a folder or key is opened, so an excluded subtree is
 * never walked, and checked again in TSnapshotLines when each line is added. A file is recorded by
 * its size and zlib CRC-32, not its contents. Because Text sorts, the order of the walks does not
 * change the output.
 */
#include "MachineSnapshotWin.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <vector>

#include <zlib.h>

#include "SnapshotLines.h"

namespace {

// Returns an empty path when the folder cannot be found, and AddFolderTree skips an empty path.
std::string SpecialFolder(int csidl)
{
    char path[MAX_PATH] = {};
    return SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE) ? path : "";
}

// A file that cannot be opened still gets a line, with size 0 and crc ffffffff. Reading stops when
// ReadFile fails or reads zero bytes at end of file.
uint32_t FileCrc(const std::string& path, uint64_t& size)
{
    uLong crc = crc32(0, nullptr, 0);
    size = 0;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0xFFFFFFFF;
    // The static buffer is allocated once and reused for every file.
    static std::vector<Bytef> buffer(1 << 20);
    DWORD read = 0;
    while (ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) && read > 0) {
        crc = crc32(crc, buffer.data(), read);
        size += read;
    }
    CloseHandle(file);
    return static_cast<uint32_t>(crc);
}

void AddFolderTree(TSnapshotLines& lines, const std::string& folder)
{
    if (folder.empty() || lines.IsExcluded(folder))
        return;
    lines.AddFolder(folder);
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &entry);
    // If listing fails, the folder keeps its own line and only its contents are missing.
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = entry.cFileName;
        if (name == "." || name == "..")
            continue;
        std::string path = folder + "\\" + name;
        // Subfolders recurse, and the call checks their exclusion; files are checked here so that
        // an excluded file is never opened.
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            AddFolderTree(lines, path);
        } else if (!lines.IsExcluded(path)) {
            uint64_t size = 0;
            uint32_t crc = FileCrc(path, size);
            lines.AddFile(path, size, crc);
        }
    } while (FindNextFileA(find, &entry));
    FindClose(find);
}

void AddValues(TSnapshotLines& lines, HKEY key, const std::string& path)
{
    DWORD longestName = 0;
    DWORD longestData = 0;
    // If this query fails, both lengths stay 0 and the buffers hold only 2 bytes.
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName, &longestData,
                     nullptr, nullptr);
    std::vector<char> name(2 * longestName + 2);
    std::vector<uint8_t> data(longestData + 2);
    for (DWORD index = 0;; ++index) {
        // Both sizes are reset on each pass because RegEnumValueA overwrites them with the lengths
        // it wrote.
        DWORD nameSize = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = 0;
        // Enumeration ends at the first index that does not succeed, normally when no values are
        // left.
        if (RegEnumValueA(key, index, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize) != ERROR_SUCCESS)
            return;
        lines.AddValue(path, std::string(name.data(), nameSize), type,
                       std::vector<uint8_t>(data.begin(), data.begin() + dataSize));
    }
}

void AddKeyTree(TSnapshotLines& lines, HKEY root, const std::string& rootName, const std::string& subkey)
{
    const std::string path = rootName + "\\" + subkey;
    if (lines.IsExcluded(path))
        return;
    HKEY key;
    if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    // A key gets a line only if it can be opened for reading.
    lines.AddKey(path);
    AddValues(lines, key, path);
    char name[1024];
    // Subkeys are listed by index until RegEnumKeyExA fails, and each one is walked in full before
    // the next index is read.
    for (DWORD index = 0;; ++index) {
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        AddKeyTree(lines, root, rootName, subkey + "\\" + std::string(name, nameSize));
    }
    RegCloseKey(key);
}

// This value lies outside HKLM\Software, so it is read on its own. It is read in two calls: the
// first gets the size, the second the data.
void AddPendingRenames(TSnapshotLines& lines)
{
    const std::string subkey = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subkey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::vector<uint8_t> data(size);
        RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, &type, data.data(), &size);
        // Keeps only the bytes the second call reports having written.
        data.resize(size);
        lines.AddValue("HKLM\\" + subkey, "PendingFileRenameOperations", type, data);
    }
    RegCloseKey(key);
}

} // namespace

std::string MachineSnapshot(const std::vector<std::string>& excluded)
{
    TSnapshotLines lines(excluded);
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    AddFolderTree(lines, windows);
    AddFolderTree(lines, SpecialFolder(CSIDL_PROGRAM_FILES));
    AddFolderTree(lines, SpecialFolder(CSIDL_STARTMENU));
    AddFolderTree(lines, SpecialFolder(CSIDL_COMMON_STARTMENU));
    AddKeyTree(lines, HKEY_LOCAL_MACHINE, "HKLM", "Software");
    AddKeyTree(lines, HKEY_CURRENT_USER, "HKCU", "Software");
    AddPendingRenames(lines);
    return lines.Text();
}
