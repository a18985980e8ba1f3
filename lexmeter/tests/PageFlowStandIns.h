#pragma once
// Stand-ins for what the test window works with: a table of words, and
// recorders of what the other windows and the message boxes were asked to show.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "MessageSink.h"
#include "PageFlow.h"
#include "ProgramState.h"
#include "SideWindows.h"

// Word of rank r: "word<r>", with blanks around it as a padded record has.
class TTableWords : public TWordSource {
public:
    void ReadWords(const int32_t* ranks, int32_t n, std::string* words) override
    {
        for (int32_t i = 0; i < n; ++i)
            words[i] = " word" + std::to_string(ranks[i]) + "\t ";
    }
};

// Records "prompt <line 1>|<line 2>", "help", "leaderboard", "offer <estimate>".
class TRecordingSideWindows : public TSideWindows {
public:
    explicit TRecordingSideWindows(const TProgramState& state) : State_(state) {}
    void ShowPrompt() override { Calls.push_back("prompt " + State_.PromptLine1 + "|" + State_.PromptLine2); }
    void ShowHelp() override { Calls.push_back("help"); }
    void ShowLeaderboard() override { Calls.push_back("leaderboard"); }
    void OfferLeaderboardEntry(int32_t estimate) override { Calls.push_back("offer " + std::to_string(estimate)); }

    std::vector<std::string> Calls;

private:
    const TProgramState& State_;
};

// Records "<caption>: <text>".
class TRecordingMessages : public TMessageSink {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override
    {
        Shown.push_back(caption + ": " + text);
    }
    std::vector<std::string> Shown;
};

// Every estimator gets the same seeded sequence.
inline TRandomFactory SeededRandom(unsigned seed)
{
    return [seed] {
        auto engine = std::make_shared<std::mt19937>(seed);
        return [engine](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(*engine); };
    };
}
