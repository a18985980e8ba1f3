/*
 * Picks the leaderboard path from the program folder and the shared data folder, with the file
 * checks passed in as exists.
 */
#include "LeaderboardPlace.h"

namespace {

std::string Inside(const std::string& folder, const std::string& name)
{
    // Adds a backslash only when one is needed: "a" and "a\" both give "a\phb.txt", and an empty
    // folder gives the bare name.
    return folder.empty() || folder.back() == '\\' ? folder + name : folder + '\\' + name;
}

} // namespace

TLeaderboardPlace ChooseLeaderboardPlace(const std::string& programDir, const std::string& commonAppData,
                                         const std::function<bool(const std::string&)>& exists)
{
    const std::string besideProgram = Inside(programDir, LeaderboardFileName);
    const std::string dataFolder = commonAppData.empty() ? "" : Inside(commonAppData, LeaderboardDataFolder);
    if (dataFolder.empty() || !exists(dataFolder))
        return {besideProgram, ""};
    const std::string shared = Inside(dataFolder, LeaderboardFileName);
    // The old file is offered only when the shared one is absent, so an existing shared
    // leaderboard is kept.
    const bool takeOver = !exists(shared) && exists(besideProgram);
    return {shared, takeOver ? besideProgram : ""};
}
