#pragma once
// Where the running program keeps its leaderboard on this system.

#include <string>

// The leaderboard file (ChooseLeaderboardPlace with what this system
// answers). An older leaderboard beside the program is copied there first
// when the shared place has none yet.
std::string LeaderboardFile(const std::string& programDir);
