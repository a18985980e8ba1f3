// The chart's arithmetic on the test window's 385 x 48 picture, against the
// worked values: scale, heights, widths, gaps, colours and the oldest bar
// dropping out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Chart.h"

namespace {

// The test window's picture size; the expected numbers below come from it: 36 is three quarters of
// 48, 385 / 8 = 48.125 is the newest bar's width, and 385 / 64 is the gap.
constexpr int32_t PictureWidth = 385;
constexpr int32_t PictureHeight = 48;

// Gives a TRandomBelow that ignores its bound and always returns the given value, so the colour
// drift is fixed: 0 keeps the starting blue, and 49 steps it by a known amount.
TRandomBelow Always(int32_t value)
{
    return [value](int32_t) { return value; };
}

class ChartTest : public ::testing::Test {
protected:
    // Each estimate goes in with a zero random step.
    void Add(int32_t estimate) { Chart.AddEstimateToChart(estimate, Always(0)); }

    TChart Chart{PictureWidth, PictureHeight};
};

// The scale makes the first estimate fill three quarters of the height: 4000 / (4000 / 36) = 36
// pixels, so Top is 48 - 36 = 12.
TEST_F(ChartTest, FirstEstimateOf4000IsDrawn36PixelsHigh)
{
    Add(4000);
    EXPECT_EQ(Chart.Count(), 1);
    EXPECT_DOUBLE_EQ(Chart.Scale(), 4000.0 / 36);
    EXPECT_DOUBLE_EQ(Chart.BarHeight(1), 36);
    EXPECT_DOUBLE_EQ(Chart.BarHeight(0), 36);
    EXPECT_EQ(Chart.NewestEstimate(), 4000);

    const TChartPicture picture = Chart.Picture();
    ASSERT_EQ(picture.Bars.size(), 1u);
    const TBar& bar = picture.Bars[0];
    // Starts at the gap 385 / 64 = 6.02, is 385 / 8 = 48.125 wide.
    EXPECT_EQ(bar.Left, 6);
    // 6.02 + 48.125 = 54.14, rounded to 54.
    EXPECT_EQ(bar.Right, 54);
    EXPECT_EQ(bar.Top, 12);
    EXPECT_EQ(bar.Bottom, 48);
    EXPECT_EQ(bar.Color.Red, 0);
    EXPECT_EQ(bar.Color.Green, 0);
    EXPECT_EQ(bar.Color.Blue, 255);
}

// A zero estimate would give a scale of 0 / 36 = 0, but the scale stays at 1, and the bar has no
// height: its Top sits on the bottom edge.
TEST_F(ChartTest, FirstEstimateOfZeroLeavesTheScaleAtOne)
{
    Add(0);
    EXPECT_DOUBLE_EQ(Chart.Scale(), 1);
    EXPECT_DOUBLE_EQ(Chart.BarHeight(1), 0);
    const TChartPicture picture = Chart.Picture();
    ASSERT_EQ(picture.Bars.size(), 1u);
    EXPECT_EQ(picture.Bars[0].Top, PictureHeight);
    EXPECT_EQ(Chart.NewestEstimate(), 0);
}

// Estimates below the picture's height are drawn at their own value in pixels, with a scale of 1.
TEST_F(ChartTest, SmallEstimatesAreNotScaledUp)
{
    Add(30);
    Add(47);
    EXPECT_DOUBLE_EQ(Chart.Scale(), 1);
    EXPECT_DOUBLE_EQ(Chart.BarHeight(1), 47);
    EXPECT_DOUBLE_EQ(Chart.BarHeight(2), 30);
    // Reaching the picture's height scales to three quarters of it.
    Add(48);
    EXPECT_DOUBLE_EQ(Chart.BarHeight(1), 36);
    EXPECT_DOUBLE_EQ(Chart.Scale(), 48.0 / 36);
}

// 8000 becomes the new 36-pixel top, so the 4000 bar shrinks to 4000 / (8000 / 36) = 18.
TEST_F(ChartTest, ATallerEstimateScalesEveryBarDown)
{
    Add(4000);
    Add(8000);
    EXPECT_DOUBLE_EQ(Chart.BarHeight(1), 36);
    EXPECT_DOUBLE_EQ(Chart.BarHeight(2), 18);
    EXPECT_DOUBLE_EQ(Chart.BarHeight(0), 36);
    EXPECT_DOUBLE_EQ(Chart.Scale(), 8000.0 / 36);
    EXPECT_EQ(Chart.NewestEstimate(), 8000);
    // A lower one later is drawn in the same scale, never scaled up.
    Add(2000);
    // 2000 / (8000 / 36) = 9, and the 4000 bar, now third newest, stays at 18.
    EXPECT_DOUBLE_EQ(Chart.BarHeight(1), 9);
    EXPECT_DOUBLE_EQ(Chart.BarHeight(3), 18);
}

// Index 0 is the newest: 48.125, then 41.25, then about 35.36.
TEST_F(ChartTest, EachOlderBarIsSixSeventhsAsWideAsTheNextNewer)
{
    for (int32_t e : {1000, 2000, 3000})
        Add(e);
    EXPECT_DOUBLE_EQ(Chart.BarWidth(0), 48.125);
    EXPECT_DOUBLE_EQ(Chart.BarWidth(1), 48.125 * 6 / 7);
    EXPECT_DOUBLE_EQ(Chart.BarWidth(2), 48.125 * 6 / 7 * 6 / 7);
}

TEST_F(ChartTest, BarsStandOldestFirstSeparatedByTheGap)
{
    for (int32_t e : {1000, 2000, 3000})
        Add(e);
    const TChartPicture picture = Chart.Picture();
    ASSERT_EQ(picture.Bars.size(), 3u);
    const long double gap = 385.0L / 64;
    const long double w0 = 48.125L;
    const long double w1 = w0 * 6 / 7;
    const long double w2 = w1 * 6 / 7;
    // Oldest (1000) at the left, newest (3000) at the right.
    EXPECT_LT(picture.Bars[0].Right - picture.Bars[0].Left, picture.Bars[2].Right - picture.Bars[2].Left);
    EXPECT_GT(picture.Bars[0].Top, picture.Bars[2].Top);
    // Picture lists bars oldest first, each starting one gap after the last: 6.02 + 35.36 + 6.02 =
    // 47.39, rounded to 47; the next starts at 94.65 (95) and ends at 142.78 (143). NewestStart
    // keeps 94.65 unrounded.
    EXPECT_EQ(picture.Bars[1].Left, static_cast<int32_t>(nearbyintl(gap + w2 + gap)));
    EXPECT_EQ(picture.Bars[2].Left, static_cast<int32_t>(nearbyintl(gap + w2 + gap + w1 + gap)));
    EXPECT_EQ(picture.Bars[2].Right, static_cast<int32_t>(nearbyintl(gap + w2 + gap + w1 + gap + w0)));
    EXPECT_NEAR(static_cast<double>(picture.NewestStart), static_cast<double>(gap + w2 + gap + w1 + gap), 1e-9);
}

// With up to seven bars the leftmost starts at 6.02; with an eighth the gap drops to 5.35, so it
// starts at 5.
TEST_F(ChartTest, GapShrinksFromTheEighthBar)
{
    for (int32_t e = 1; e <= 7; ++e)
        Add(1000 * e);
    EXPECT_EQ(Chart.Picture().Bars.front().Left, 6); // 385 / 64
    Add(8000);
    EXPECT_EQ(Chart.Picture().Bars.front().Left, 5); // 385 / 9 / 8 = 5.35
}

// The chart holds 24 bars, and BarHeight times Scale recovers each estimate. After the 25th the
// oldest (100) is gone, so bar 24 is 200, and all 24 bars still fit inside 385 pixels.
TEST_F(ChartTest, The25thEstimateDropsTheOldestBar)
{
    for (int32_t e = 1; e <= 24; ++e)
        Add(100 * e);
    EXPECT_EQ(Chart.Count(), 24);
    EXPECT_NEAR(Chart.BarHeight(24) * Chart.Scale(), 100, 1e-6);

    Add(2500);
    EXPECT_EQ(Chart.Count(), 24);
    EXPECT_NEAR(Chart.BarHeight(24) * Chart.Scale(), 200, 1e-6);
    EXPECT_NEAR(Chart.BarHeight(1) * Chart.Scale(), 2500, 1e-6);
    EXPECT_EQ(Chart.Picture().Bars.size(), 24u);
    EXPECT_LE(Chart.Picture().Bars.back().Right, PictureWidth);
}

// Bar 8 is the first added and keeps the starting blue. Bar 2 shows that the step which clamps red
// at 255 already takes 49 off blue.
TEST_F(ChartTest, ColoursDriftFromBlueThroughVioletToRed)
{
    const TRandomBelow step = Always(49);
    for (int i = 0; i < 8; ++i)
        Chart.AddEstimateToChart(1000, step);
    // Newest first: red grows by 49 a bar up to 255, then blue falls by 49.
    const int32_t reds[] = {255, 255, 245, 196, 147, 98, 49, 0};
    const int32_t blues[] = {157, 206, 255, 255, 255, 255, 255, 255};
    for (int32_t k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Chart.BarColor(k).Red, reds[k - 1]);
        EXPECT_EQ(Chart.BarColor(k).Green, 0);
        EXPECT_EQ(Chart.BarColor(k).Blue, blues[k - 1]);
    }
    // The colours move with their bars.
    const TChartPicture picture = Chart.Picture();
    // Picture runs oldest first, so its front is bar 8 and its back is bar 1.
    EXPECT_EQ(picture.Bars.front().Color.Red, 0);
    EXPECT_EQ(picture.Bars.back().Color.Red, 255);
}

TEST_F(ChartTest, NumberLabelIsCentredOnTheNewestBar)
{
    Add(4000);
    // 6 + round((48.125 - 40) / 2) = 6 + 4
    EXPECT_EQ(Chart.NumberLabelLeft(40), 10);
    // A label wider than the bar is still centred: (48.125 - 60) / 2 = -5.94 rounds to -6, which
    // puts its left at 0.
    EXPECT_EQ(Chart.NumberLabelLeft(60), 6 - 6);
}

// After a reset the scale is 0, not 1, until the first new estimate. The colour starts again from
// blue.
TEST_F(ChartTest, ResetStartsAnEmptyChart)
{
    Add(4000);
    Add(9000);
    Chart.ResetChart();
    EXPECT_EQ(Chart.Count(), 0);
    EXPECT_DOUBLE_EQ(Chart.Scale(), 0);
    EXPECT_TRUE(Chart.Picture().Bars.empty());

    Add(4000);
    EXPECT_DOUBLE_EQ(Chart.Scale(), 4000.0 / 36);
    EXPECT_EQ(Chart.BarColor(1).Blue, 255);
    EXPECT_EQ(Chart.BarColor(1).Red, 0);
}

} // namespace
