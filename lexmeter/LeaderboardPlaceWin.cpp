#include "LeaderboardPlaceWin.h"

#include <windows.h>

#include <shlobj.h>

#include "FileApiWin.h"
#include "LeaderboardPlace.h"
#include "SystemLibraryWin.h"
#include "SystemNameWin.h"
#include "TextApiWin.h"

namespace {

// SHGetFolderPath came with Windows 2000 and Me: looked up, so that the
// program still starts where the shell lacks it.
template <class TChar>
std::basic_string_view<TChar> CommonAppDataFolder(const char* functionName, TChar (&path)[MAX_PATH])
{
    using TGetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, TChar*);
    const auto getFolderPath = SystemFunction<TGetFolderPath>("shell32.dll", functionName);
    if (!getFolderPath || getFolderPath(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
        return {};
    return path;
}

std::string CommonAppDataFolder()
{
    if (!UseWideApi()) {
        char path[MAX_PATH] = {};
        return std::string(CommonAppDataFolder("SHGetFolderPathA", path));
    }
    wchar_t path[MAX_PATH] = {};
    const std::wstring_view folder = CommonAppDataFolder("SHGetFolderPathW", path);
    return folder.empty() ? std::string() : SystemNameTo936(folder);
}

bool Exists(const std::string& path)
{
    return FileAttributes936(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

std::string LeaderboardFile(const std::string& programDir)
{
    const TLeaderboardPlace place = ChooseLeaderboardPlace(programDir, CommonAppDataFolder(), Exists);
    // A copy that fails leaves the older list where it is, to be taken over
    // at the next start; the shared place starts empty meanwhile.
    if (!place.TakeOverFrom.empty())
        CopyFile936(place.TakeOverFrom, place.Path, TRUE);
    return place.Path;
}
