#include "ExistingFileWin.h"

#include <windows.h>

#include <vector>

#include "CmnFunc2Win.h"
#include "SystemLibraryWin.h"

namespace {

using TGetFileVersionInfoSize = DWORD(WINAPI*)(LPCSTR, LPDWORD);
using TGetFileVersionInfo = BOOL(WINAPI*)(LPCSTR, DWORD, DWORD, LPVOID);
using TVerQueryValue = BOOL(WINAPI*)(LPCVOID, LPCSTR, LPVOID*, PUINT);

// The fixed version information ("\\" block) of the file.
bool ReadFixedVersion(const std::string& path, TExistingFile& file)
{
    const auto infoSize = SystemFunction<TGetFileVersionInfoSize>("version.dll", "GetFileVersionInfoSizeA");
    const auto info = SystemFunction<TGetFileVersionInfo>("version.dll", "GetFileVersionInfoA");
    const auto query = SystemFunction<TVerQueryValue>("version.dll", "VerQueryValueA");
    if (!infoSize || !info || !query)
        return false;
    DWORD handle = 0;
    const DWORD size = infoSize(path.c_str(), &handle);
    if (size == 0)
        return false;
    std::vector<char> block(size);
    if (!info(path.c_str(), handle, size, block.data()))
        return false;
    void* value = nullptr;
    UINT length = 0;
    if (!query(block.data(), "\\", &value, &length) || !value || length < sizeof(VS_FIXEDFILEINFO))
        return false;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    file.VersionMS = fixed->dwFileVersionMS;
    file.VersionLS = fixed->dwFileVersionLS;
    return true;
}

bool ReadLocalWriteTime(const std::string& path, uint64_t& time)
{
    const std::optional<WIN32_FIND_DATAA> found = FindFirstEntry(path);
    FILETIME local;
    if (!found || (found->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !FileTimeToLocalFileTime(&found->ftLastWriteTime, &local))
        return false;
    time = (uint64_t{local.dwHighDateTime} << 32) | local.dwLowDateTime;
    return true;
}

} // namespace

TExistingFile ReadExistingFile(const std::string& path)
{
    TExistingFile file;
    file.HasVersion = ReadFixedVersion(path, file);
    file.HasTime = ReadLocalWriteTime(path, file.LocalTime);
    const DWORD attributes = PathAttributes(path);
    file.ReadOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    return file;
}
