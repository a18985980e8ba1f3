// The rolling number: the ranges of the random values around an estimate,
// and twenty of them before the estimate itself.

#include <gtest/gtest.h>

#include "Roll.h"

namespace {

// Expected range for one estimate: First is the range's Base and Last is Base + Span - 1, so the
// span is Last - First + 1.
struct TRollCase {
    int32_t Estimate;
    int32_t First; // lowest number shown
    int32_t Last;  // highest number shown
};

TEST(RollRangeTest, NumbersShownLieNearTheEstimate)
{
    // Each row is checked against RollRange. For example, 8765 gives 7765 to 9764, a span of 2000,
    // and both 5 and 0 give 0 to 9.
    const TRollCase cases[] = {
        {8765, 7765, 9764}, {12000, 10000, 16999}, {16000, 11000, 20999}, {10000, 10000, 14999},
        {9500, 8500, 9998}, {1500, 1000, 2499},    {1000, 1000, 1999},    {999, 100, 999},
        {100, 100, 999},    {50, 10, 99},          {10, 10, 99},          {5, 0, 9},
        {0, 0, 9},
    };
    for (const TRollCase& c : cases) {
        SCOPED_TRACE(c.Estimate);
        const TRollRange range = RollRange(c.Estimate);
        EXPECT_EQ(range.Base, c.First);
        EXPECT_EQ(range.Base + range.Span - 1, c.Last);
    }
}

TEST(RollTest, TwentyRandomNumbersThenTheTarget)
{
    TRoll roll;
    roll.Start(8765);
    int32_t calls = 0;
    // Always picks n - 1, the top of whatever span the roll asks for, and counts how often it is
    // asked.
    const TRandomBelow highest = [&calls](int32_t n) {
        ++calls;
        return n - 1;
    };
    for (int32_t tick = 1; tick <= TRoll::Ticks; ++tick) {
        // With the top always picked, each of the twenty ticks shows Base + Span - 1 of 8765's
        // range, which is 9764.
        EXPECT_EQ(roll.Tick(highest), 9764);
        EXPECT_FALSE(roll.Finished());
        EXPECT_EQ(roll.Counter(), tick);
    }
    // The tick after the twentieth returns the target itself without drawing, so the draw count
    // stays at 20.
    EXPECT_EQ(roll.Tick(highest), 8765);
    EXPECT_TRUE(roll.Finished());
    EXPECT_EQ(calls, 20);
}

TEST(RollTest, ANewStartBeginsAgainWithTheNewTarget)
{
    TRoll roll;
    const TRandomBelow lowest = [](int32_t) { return 0; };
    roll.Start(4000);
    for (int i = 0; i < 15; ++i)
        roll.Tick(lowest);
    // Starting again mid-run puts the counter back to 0. With the lowest pick, the first tick then
    // shows 12000's Base of 10000.
    roll.Start(12000);
    EXPECT_EQ(roll.Counter(), 0);
    EXPECT_EQ(roll.Tick(lowest), 10000);
    for (int i = 1; i < TRoll::Ticks; ++i)
        roll.Tick(lowest);
    EXPECT_EQ(roll.Tick(lowest), 12000);
    EXPECT_TRUE(roll.Finished());
}

TEST(RollTest, ResettingTheTicksRunsTwentyMore)
{
    TRoll roll;
    const TRandomBelow lowest = [](int32_t) { return 0; };
    roll.Start(500);
    for (int i = 0; i < 19; ++i)
        roll.Tick(lowest);
    // After nineteen ticks the reset grants twenty more, each showing 500's Base of 100, before
    // the target.
    roll.ResetTicks();
    for (int i = 0; i < TRoll::Ticks; ++i)
        EXPECT_EQ(roll.Tick(lowest), 100);
    EXPECT_EQ(roll.Tick(lowest), 500);
}

} // namespace
