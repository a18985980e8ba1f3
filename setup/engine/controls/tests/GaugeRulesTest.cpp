/*
 * Tests TGaugeRange, the rules behind the gauge: checked multiply-divide with rounding, the
 * percentage text, the bar width, progress clamping, and the errors for an inverted range.
 */
#include "GaugeRules.h"
#include "Error.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(GaugeRules, MulDivRoundsHalvesAwayFromZero)
{
    int r = 0;
    // 5 × 1 / 2 is 2.5, which rounds to 3. A negative sign in either the value or the divisor
    // gives −3.
    ASSERT_TRUE(MulDivChecked(5, 1, 2, r));
    EXPECT_EQ(r, 3);
    ASSERT_TRUE(MulDivChecked(-5, 1, 2, r));
    EXPECT_EQ(r, -3);
    ASSERT_TRUE(MulDivChecked(5, 1, -2, r));
    EXPECT_EQ(r, -3);
    // A zero divisor or a result beyond int fails. INT_MAX × 4 / 4 succeeds, so the product is
    // held wider than int.
    EXPECT_FALSE(MulDivChecked(1, 1, 0, r));
    EXPECT_FALSE(MulDivChecked(INT_MAX, 4, 2, r));
    ASSERT_TRUE(MulDivChecked(INT_MAX, 4, 4, r));
    EXPECT_EQ(r, INT_MAX);
}

TEST(GaugeRules, TextAndBar)
{
    TGaugeRange g;
    g.SetProgress(50);
    EXPECT_EQ(g.Text(), "50 %");
    EXPECT_EQ(g.FilledWidth(200), 100);
    g.SetProgress(1000);
    // Progress is clamped to the maximum, 100.
    EXPECT_EQ(g.Progress(), 100);
    EXPECT_EQ(g.Text(), "100 %");
    g.SetMaxValue(0);
    // With the maximum lowered to 0, progress follows it down and the bar is empty.
    EXPECT_EQ(g.Progress(), 0);
    EXPECT_EQ(g.Text(), "0 %");
    EXPECT_EQ(g.FilledWidth(200), 0);
}

TEST(GaugeRules, RangeRules)
{
    TGaugeRange g;
    // Setting the value already held reports no change.
    EXPECT_FALSE(g.SetMinValue(0));
    g.SetProgress(30);
    EXPECT_TRUE(g.SetMinValue(40));
    // Raising the minimum to 40 pulls progress 30 up to 40.
    EXPECT_EQ(g.Progress(), 40);
    EXPECT_TRUE(g.SetMaxValue(60));
    EXPECT_FALSE(g.SetProgress(40));
    try {
        g.SetMinValue(61);
        FAIL();
    } catch (const EError& e) {
        // The minimum must stay at least one below the maximum, and the maximum at least one above
        // the minimum. Failed calls leave both unchanged.
        EXPECT_STREQ(e.what(), "Value must be between -2147483647 and 59");
    }
    try {
        g.SetMaxValue(39);
        FAIL();
    } catch (const EError& e) {
        EXPECT_STREQ(e.what(), "Value must be between 41 and 2147483647");
    }
    EXPECT_EQ(g.MinValue(), 40);
    EXPECT_EQ(g.MaxValue(), 60);
}

TEST(GaugeRules, WidestRange)
{
    TGaugeRange g;
    // The span from −2147483647 to 2147483647 exceeds int, yet 0 still comes out at the middle, 50
    // %.
    g.SetMinValue(-2147483647);
    g.SetMaxValue(2147483647);
    g.SetProgress(0);
    EXPECT_EQ(g.Text(), "50 %");
    EXPECT_EQ(g.FilledWidth(100), 50);
}

} // namespace
