#include "LeaderboardPlaceWin.h"

#include <windows.h>

#include <shlobj.h>

#include "LeaderboardPlace.h"
#include "SystemLibraryWin.h"

namespace {

// SHGetFolderPathA came with Windows 2000 and Me: looked up, so that the
// program still starts where the shell lacks it.
std::string CommonAppDataFolder()
{
    using TGetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPSTR);
    const auto getFolderPath = SystemFunction<TGetFolderPath>("shell32.dll", "SHGetFolderPathA");
    char path[MAX_PATH] = {};
    if (!getFolderPath || getFolderPath(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
        return {};
    return path;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

std::string LeaderboardFile(const std::string& programDir)
{
    const TLeaderboardPlace place = ChooseLeaderboardPlace(programDir, CommonAppDataFolder(), Exists);
    // A copy that fails leaves the older list where it is, to be taken over
    // at the next start; the shared place starts empty meanwhile.
    if (!place.TakeOverFrom.empty())
        CopyFileA(place.TakeOverFrom.c_str(), place.Path.c_str(), TRUE);
    return place.Path;
}
