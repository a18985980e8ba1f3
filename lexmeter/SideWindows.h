#pragma once
// What the test window asks of the program's other windows: the prompt, the
// help (information) window, the leaderboard and the add-entry offer. The
// start-up code hands the test window an implementation; tests of the page
// flow can hand it a recording one.

#include <cstdint>

class TSideWindows {
public:
    virtual ~TSideWindows() = default;

    // Shows the prompt window modally with PromptLine1 and PromptLine2 of the
    // program state, which the caller sets first.
    virtual void ShowPrompt() = 0;
    // Shows the information window modally.
    virtual void ShowHelp() = 0;
    // Shows the leaderboard window modally.
    virtual void ShowLeaderboard() = 0;
    // The offer at the end of the twentieth page: sets LeaderboardEstimate,
    // shows the add-entry dialog modally and, when a name was given, inserts
    // (LeaderboardName, estimate) into the leaderboard, saves it and shows the
    // leaderboard window modally.
    virtual void OfferLeaderboardEntry(int32_t estimate) = 0;
};
