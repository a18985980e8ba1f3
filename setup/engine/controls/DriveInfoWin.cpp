/*
 * Asks Windows about one drive or root: its label, its mapped network name, its file-system flags
 * and its free bytes. Each call holds TCriticalErrorBoxesOff for its whole run, so a drive without
 * a medium fails quietly. When UseWideApi is true, the wide calls are used and the texts go
 * through code page 936. Functions that may be absent are looked up once into function-local
 * statics. When one is missing, the code answers empty or falls back to the older call. Every
 * failure gives an empty string or false, never an error.
 */
#include "DriveInfoWin.h"

#include <windows.h>

#include "CriticalErrorBoxesWin.h"
#include "NameRules.h"
#include "SystemLibraryWin.h"
#include "TextApiWin.h"

namespace {

std::string RootOf(char letter)
{
    return std::string(1, letter) + ":\\";
}

using TWNetGetConnection = DWORD(WINAPI*)(LPCSTR, LPSTR, LPDWORD);
using TWNetGetConnectionW = DWORD(WINAPI*)(LPCWSTR, LPWSTR, LPDWORD);
using TGetDiskFreeSpaceEx = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);

} // namespace

std::string VolumeLabel(char letter)
{
    // Held until return, so no drive-not-ready box can appear while the volume is read.
    TCriticalErrorBoxesOff noBoxes;
    const std::string root = RootOf(letter);
    if (UseWideApi()) {
        wchar_t label[MAX_PATH] = {};
        // When the volume cannot be read, the label is empty.
        if (!GetVolumeInformationW(WideFrom936(root).c_str(), label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0))
            return {};
        // Only shown: a character code page 936 lacks shows as '?'.
        return To936(label);
    }
    char label[MAX_PATH] = {};
    if (!GetVolumeInformationA(root.c_str(), label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0))
        return {};
    return label;
}

namespace {

// Only shown: a character code page 936 lacks shows as '?'.
std::string WideNetworkName(const std::string& local)
{
    // Looked up on the first call only; when mpr.dll lacks the function, every call answers empty.
    static const auto getConnection = SystemFunction<TWNetGetConnectionW>("mpr.dll", "WNetGetConnectionW");
    wchar_t remote[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (!getConnection || getConnection(WideFrom936(local).c_str(), remote, &size) != NO_ERROR)
        return {};
    return To936(remote);
}

} // namespace

std::string NetworkName(char letter)
{
    // Clearing the 0x20 bit upper-cases an ASCII letter, so 'e' gives "E:", with no backslash.
    const std::string local{static_cast<char>(letter & ~0x20), ':'};
    if (UseWideApi())
        return WideNetworkName(local);
    static const auto getConnection = SystemFunction<TWNetGetConnection>("mpr.dll", "WNetGetConnectionA");
    char remote[MAX_PATH] = {};
    DWORD size = sizeof remote;
    if (!getConnection || getConnection(local.c_str(), remote, &size) != NO_ERROR)
        return {};
    return remote;
}

bool VolumeFlags(const std::string& root, unsigned long& flags)
{
    TCriticalErrorBoxesOff noBoxes;
    DWORD fileSystemFlags = 0;
    const BOOL known =
        UseWideApi() ? GetVolumeInformationW(WideFrom936(root).c_str(), nullptr, 0, nullptr, nullptr, &fileSystemFlags,
                                             nullptr, 0)
                     : GetVolumeInformationA(root.c_str(), nullptr, 0, nullptr, nullptr, &fileSystemFlags, nullptr, 0);
    if (!known)
        return false;
    // `flags` is written only on success, so callers keep their old value on failure.
    flags = fileSystemFlags;
    return true;
}

bool FreeSpaceOf(char letter, std::uint64_t& bytes)
{
    TCriticalErrorBoxesOff noBoxes;
    const std::string root = RootOf(letter);
    // Windows 95 before OSR2 and NT 3.51 lack the 64-bit question; the
    // 32-bit one wraps on volumes beyond 4 GB.
    static const auto getFreeEx = SystemFunction<TGetDiskFreeSpaceEx>("kernel32.dll", "GetDiskFreeSpaceExA");
    if (getFreeEx) {
        ULARGE_INTEGER available{}, total{}, free{};
        if (!getFreeEx(root.c_str(), &available, &total, &free))
            return false;
        // The space available to the caller is reported, which can be less than the volume's total
        // free space.
        bytes = available.QuadPart;
        return true;
    }
    // Without the 64-bit call, the answer is built from the 32-bit sector and cluster counts.
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    if (!GetDiskFreeSpaceA(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        return false;
    bytes = FreeBytesOf(bytesPerSector, sectorsPerCluster, freeClusters);
    return true;
}
