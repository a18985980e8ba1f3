/*
 * Reads, for a file already at a destination, its fixed version, its last-write time in local time
 * and its read-only attribute. The version functions are looked up in version.dll at run time. The
 * wide or the ANSI set is used as UseWideApi chooses, and for the wide set the path is first
 * converted by WideFrom936. Each of the three reads stands alone: a failure only leaves its own
 * flag false.
 */
#include "ExistingFileWin.h"

#include <windows.h>

#include <vector>

#include "CmnFunc2Win.h"
#include "FindFilesWin.h"
#include "SystemLibraryWin.h"
#include "TextApiWin.h"

namespace {

// The version functions of one character type, looked up at run time.
template <class TChar>
struct TVersionFunctions {
    using TGetFileVersionInfoSize = DWORD(WINAPI*)(const TChar*, LPDWORD);
    using TGetFileVersionInfo = BOOL(WINAPI*)(const TChar*, DWORD, DWORD, LPVOID);
    using TVerQueryValue = BOOL(WINAPI*)(LPCVOID, const TChar*, LPVOID*, PUINT);

    TGetFileVersionInfoSize InfoSize;
    TGetFileVersionInfo Info;
    TVerQueryValue Query;
};

TVersionFunctions<char> AnsiVersionFunctions()
{
    return {SystemFunction<TVersionFunctions<char>::TGetFileVersionInfoSize>("version.dll", "GetFileVersionInfoSizeA"),
            SystemFunction<TVersionFunctions<char>::TGetFileVersionInfo>("version.dll", "GetFileVersionInfoA"),
            SystemFunction<TVersionFunctions<char>::TVerQueryValue>("version.dll", "VerQueryValueA")};
}

TVersionFunctions<wchar_t> WideVersionFunctions()
{
    return {
        SystemFunction<TVersionFunctions<wchar_t>::TGetFileVersionInfoSize>("version.dll", "GetFileVersionInfoSizeW"),
        SystemFunction<TVersionFunctions<wchar_t>::TGetFileVersionInfo>("version.dll", "GetFileVersionInfoW"),
        SystemFunction<TVersionFunctions<wchar_t>::TVerQueryValue>("version.dll", "VerQueryValueW")};
}

// The fixed version information (root block `root`, "\\") of the file.
template <class TChar>
bool ReadFixedVersionThrough(const TVersionFunctions<TChar>& version, const TChar* path, const TChar* root,
                             TExistingFile& file)
{
    // A function that could not be found means the file simply counts as having no version, and
    // nothing is raised.
    if (!version.InfoSize || !version.Info || !version.Query)
        return false;
    DWORD handle = 0;
    // The handle from the size call is passed on to the info call. A size of 0 means the file has
    // no version resource.
    const DWORD size = version.InfoSize(path, &handle);
    if (size == 0)
        return false;
    std::vector<char> block(size);
    if (!version.Info(path, handle, size, block.data()))
        return false;
    void* value = nullptr;
    UINT length = 0;
    // Root "\\" yields VS_FIXEDFILEINFO. The length check keeps the two version words from being
    // read beyond the value that was returned.
    if (!version.Query(block.data(), root, &value, &length) || !value || length < sizeof(VS_FIXEDFILEINFO))
        return false;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    file.VersionMS = fixed->dwFileVersionMS;
    file.VersionLS = fixed->dwFileVersionLS;
    return true;
}

bool ReadFixedVersion(const std::string& path, TExistingFile& file)
{
    if (UseWideApi())
        return ReadFixedVersionThrough(WideVersionFunctions(), WideFrom936(path).c_str(), L"\\", file);
    return ReadFixedVersionThrough(AnsiVersionFunctions(), path.c_str(), "\\", file);
}

bool ReadLocalWriteTime(const std::string& path, uint64_t& time)
{
    // A directory, or a name with no entry, gives no time. The UTC write time is converted to
    // local time, which is how the record keeps its own time.
    const std::optional<TEntryFacts> found = FirstEntry936(path);
    FILETIME local;
    if (!found || (found->Attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !FileTimeToLocalFileTime(&found->LastWriteTime, &local))
        return false;
    // For example, high 1 and low 2 give 0x100000002, the same packing the record's FileTime uses.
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
    // When the attributes cannot be read, the file counts as not read-only.
    file.ReadOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    return file;
}
