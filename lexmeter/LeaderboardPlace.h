#pragma once
// Where the leaderboard phb.txt lives. Where the system has an application
// data folder that every user of the machine shares, in the program's folder
// inside it (Kestrum\Lexmeter), which the installer makes so that every user
// may write there: under Program Files a program may not write beside
// itself. Elsewhere, and where that folder was never made (a program not
// installed), beside the program.

#include <functional>
#include <string>

inline constexpr const char* LeaderboardFileName = "phb.txt";
// The program's folder inside the shared application data folder.
inline constexpr const char* LeaderboardDataFolder = "Kestrum\\Lexmeter";

struct TLeaderboardPlace {
    std::string Path;
    // An older leaderboard beside the program, to be copied to Path because
    // Path has none yet; empty when there is nothing to take over.
    std::string TakeOverFrom;
};

// `commonAppData` is the shared application data folder (empty where the
// system has none); `exists` tells whether a file or folder exists.
TLeaderboardPlace ChooseLeaderboardPlace(const std::string& programDir, const std::string& commonAppData,
                                         const std::function<bool(const std::string&)>& exists);
