/*
 * Runs the adaptive test: each page spreads ten ranks over ten equal groups covering ranks 1 to
 * Nc_, reads their words, and turns every answer kept so far into an estimate. PlanPage must
 * precede each RecordPage, which pairs the codes with that plan's PageRanks_ and Expected_ and
 * counts groups with its Width_. After each page UpdateNc may move Nc_, and the next plan snaps it
 * to ten whole group widths.
 */
#include "Cabe.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <random>

#include "Lexmeter.h"

namespace {

// Rounds to the nearest integer in extended precision, halves to even
// (the default rounding mode).
int32_t RoundEven(long double value)
{
    return static_cast<int32_t>(nearbyintl(value));
}

constexpr double TargetKnownShare = 0.8;
constexpr int32_t MinRange = 1000;

} // namespace

// For example 1234.5 rounds to 1234, then 12.34 rounds to 12, giving 1200; 250 gives 2.5, which
// rounds to 2, giving 200.
int32_t RoundEstimate(long double raw)
{
    int32_t estimate = RoundEven(raw);
    if (estimate > 100)
        estimate = RoundEven(estimate / 100.0L) * 100;
    return estimate;
}

TRandomBelow ClockSeededRandom()
{
    auto seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Folding the high half of the clock count into the low half keeps both in the 32-bit seed;
    // the shared engine lets every copy of the returned function continue one stream.
    auto engine = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    return [engine](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(*engine); };
}

TCabe::TCabe(TWordSource& words, TRandomBelow random) : Words_(words), Random_(std::move(random)) {}

void TCabe::NormaliseWidth()
{
    // Nc_ 16006 gives a width of 1601 and a range of 16010, above MaxRange_, so the width steps
    // down to 1600 and the range to 16000.
    Width_ = RoundEven(Nc_ / 10.0L);
    Nc_ = Width_ * 10;
    if (Nc_ > MaxRange_) {
        --Width_;
        Nc_ = Width_ * 10;
    }
}

void TCabe::InitialPlan()
{
    // With StartLevel_ at 3000 the first page spans ranks 1 to 4000, in groups of 400 with one
    // word each.
    Nc_ = StartLevel_ + 1000;
    NormaliseWidth();
    GroupPlan_.fill(1);
}

void TCabe::CountGroup(int32_t low, int32_t high, int32_t& asked, int32_t& known) const
{
    asked = 0;
    known = 0;
    for (const TAnswer& answer : Answers_) {
        if (answer.Rank < low || answer.Rank > high)
            continue;
        ++asked;
        if (answer.IsKnown)
            ++known;
    }
}

void TCabe::OptimalPlan()
{
    NormaliseWidth();
    std::array<int32_t, GroupCount> asked{};
    std::array<int32_t, GroupCount> known{};
    for (int32_t g = 0; g < GroupCount; ++g)
        CountGroup(g * Width_ + 1, (g + 1) * Width_, asked[g], known[g]);
    OptimalGroupSampling(GroupCount, GroupPlan_.data(), asked.data(), known.data());
}

void TCabe::DrawRanks()
{
    int32_t row = 0;
    for (int32_t g = 0; g < GroupCount; ++g)
        for (int32_t n = 0; n < GroupPlan_[g]; ++n)
            PageRanks_[row++] = g * Width_ + 1 + Random_(Width_);
}

void TCabe::ResetExpected()
{
    // An answer counts as known only when its code is AnswerKnown.
    Expected_.fill(AnswerKnown);
}

void TCabe::PlanPage(TPageWords& words)
{
    if (Answered_ == 0)
        InitialPlan();
    else
        OptimalPlan();
    DrawRanks();
    Words_.ReadWords(PageRanks_.data(), PageSize, words.data());
    ResetExpected();
}

int32_t TCabe::RecordPage(const TPageCodes& codes)
{
    Answered_ += PageSize;
    for (int32_t i = 0; i < PageSize; ++i)
        Answers_.push_back({PageRanks_[i], codes[i] == Expected_[i]});

    int32_t totalAsked = 0;
    int32_t totalKnown = 0;
    double knownShareSum = 0.0;
    for (int32_t g = 0; g < GroupCount; ++g) {
        int32_t asked = 0;
        int32_t known = 0;
        CountGroup(g * Width_ + 1, (g + 1) * Width_, asked, known);
        totalAsked += asked;
        totalKnown += known;
        if (asked != 0)
            knownShareSum += static_cast<double>(known) / asked;
    }

    // Each group stands for Width_ ranks, so its known share times Width_ gives its known words: a
    // width of 400 with shares 1, 1, 1 and 0.5 gives 1400.
    const int32_t estimate = RoundEstimate(static_cast<long double>(Width_) * knownShareSum);
    // Comes after the estimate, so a moved Nc_ affects only the next plan; the page just planned
    // lies inside the groups, so totalAsked is not zero.
    UpdateNc(&Nc_, TargetKnownShare, static_cast<double>(totalKnown) / totalAsked, MinRange, MaxRange_);
    return estimate;
}
