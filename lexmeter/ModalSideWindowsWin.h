#pragma once
// The side windows as the test window reaches them: the real windows, each
// shown modally over it. They are made after the test window, at start-up,
// and set here as they are made.

#include "SideWindows.h"

class TtestForm3;
class TtestForm4;
class TtestForm5;
class TtestForm6;

class TModalSideWindows : public TSideWindows {
public:
    TtestForm3* Prompt = nullptr;
    TtestForm4* Help = nullptr;
    TtestForm5* Leaderboard = nullptr;
    TtestForm6* AddEntry = nullptr;

    void ShowPrompt() override;
    void ShowHelp() override;
    void ShowLeaderboard() override;
    void OfferLeaderboardEntry(int32_t estimate) override;
};
