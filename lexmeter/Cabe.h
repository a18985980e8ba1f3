#pragma once
// The test session estimator: plans each page of ten words, keeps every
// answer, turns them into the vocabulary estimate and moves the rank range.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "WordSource.h"

constexpr int32_t PageSize = 10;
constexpr int32_t GroupCount = 10;

constexpr int32_t AnswerKnown = 1;
constexpr int32_t AnswerNotKnown = 2;
constexpr int32_t AnswerNone = -1;

using TPageWords = std::array<std::string, PageSize>;
using TPageCodes = std::array<int32_t, PageSize>;

// Returns a uniform random integer in 0 .. n-1 (n >= 1).
using TRandomBelow = std::function<int32_t(int32_t n)>;

// The generator a real session uses, seeded from the time of day.
TRandomBelow ClockSeededRandom();

// The estimate as shown: the nearest integer, and above 100 the nearest
// hundred; exact halves go to the even neighbour.
int32_t RoundEstimate(long double raw);

struct TAnswer {
    int32_t Rank;
    bool IsKnown;
};

class TCabe {
public:
    TCabe(TWordSource& words, TRandomBelow random);

    // Plans the next page and reads its words into the caller's array.
    void PlanPage(TPageWords& words);
    // Records the answer codes of the page last planned; returns the estimate.
    int32_t RecordPage(const TPageCodes& codes);

    int32_t MaxRange() const { return MaxRange_; }
    int32_t Answered() const { return Answered_; }
    int32_t Nc() const { return Nc_; }
    int32_t Width() const { return Width_; }
    const std::vector<TAnswer>& Answers() const { return Answers_; }
    const std::array<int32_t, GroupCount>& GroupPlan() const { return GroupPlan_; }
    const std::array<int32_t, PageSize>& PageRanks() const { return PageRanks_; }

private:
    void NormaliseWidth();
    void InitialPlan();
    void OptimalPlan();
    void CountGroup(int32_t low, int32_t high, int32_t& asked, int32_t& known) const;
    void DrawRanks();
    void ResetExpected();

    TWordSource& Words_;
    TRandomBelow Random_;
    int32_t MaxRange_ = 16000;
    int32_t StartLevel_ = 3000;
    int32_t Answered_ = 0;
    std::vector<TAnswer> Answers_;
    std::array<int32_t, GroupCount> GroupPlan_{};
    std::array<int32_t, PageSize> PageRanks_{};
    std::array<int32_t, PageSize> Expected_{};
    int32_t Nc_ = 0;
    int32_t Width_ = 0;
};
