// The milestone messages after every fifth page and the leaderboard offer
// after the twentieth.

#include <gtest/gtest.h>

#include "Milestones.h"
#include "NumberLabel.h"

namespace {

struct TMilestoneCase {
    int32_t Pages;
    const char* Line1;
    const char* Line2;
    bool Offer;
};

// 100 repeats 25's text, and only page 20 offers the leaderboard.
TEST(MilestonesTest, EveryFifthPageHasItsMessage)
{
    const TMilestoneCase cases[] = {
        {5, "获得一个很粗糙的估计量为：3600", "您可以继续测试以获得较为精确估计", false},
        {10, "获得一个大概的估计量为：3600", "您可以继续测试以获得较为精确估计", false},
        {15, "获得一个较为合适的估计量为：3600", "", false},
        {20, "获得一个合适的估计量为：3600", "您可以停止测试了", true},
        {25, "获得一个真实的估计量为：3600", "您可以停止测试了", false},
        {100, "获得一个真实的估计量为：3600", "您可以停止测试了", false},
    };
    for (const TMilestoneCase& c : cases) {
        SCOPED_TRACE(c.Pages);
        const std::optional<TMilestone> milestone = MilestoneAfter(c.Pages, 3600);
        ASSERT_TRUE(milestone);
        EXPECT_EQ(milestone->Line1, c.Line1);
        EXPECT_EQ(milestone->Line2, c.Line2);
        EXPECT_EQ(milestone->OfferLeaderboard, c.Offer);
    }
}

TEST(MilestonesTest, TheEstimateFollowsTheFullWidthColonInPlainDigits)
{
    // "：" in GBK is A3 BA.
    EXPECT_EQ(MilestoneAfter(5, 87)->Line1, "获得一个很粗糙的估计量为\xA3\xBA"
                                            "87");
    // The estimate is written in decimal with no grouping, and zero still shows as 0.
    EXPECT_EQ(MilestoneAfter(5, 0)->Line1, "获得一个很粗糙的估计量为：0");
    EXPECT_EQ(MilestoneAfter(10, 12000)->Line1, "获得一个大概的估计量为：12000");
}

TEST(MilestonesTest, OtherPagesHaveNone)
{
    // Pages that are not a multiple of five, zero and negative counts give nothing.
    for (int32_t pages : {0, 1, 4, 6, 7, 19, 21, -5})
        EXPECT_FALSE(MilestoneAfter(pages, 3600)) << pages;
}

TEST(NumberLabelTest, AlternatesBetweenTheWordAndTheNumber)
{
    // Any text other than the word, even another number or an empty string, becomes the word. The
    // word becomes the estimate's digits.
    EXPECT_EQ(ToggledNumberText("4000", 4000), "词汇量");
    EXPECT_EQ(ToggledNumberText("9764", 4000), "词汇量");
    EXPECT_EQ(ToggledNumberText("", 4000), "词汇量");
    EXPECT_EQ(ToggledNumberText("词汇量", 4000), "4000");
    EXPECT_EQ(ToggledNumberText("词汇量", 0), "0");
}

TEST(NumberLabelTest, KeepsItsCentreByMovingHalfItsGrowth)
{
    // The left edge moves by minus half the change in width, using integer division that truncates
    // toward zero.
    EXPECT_EQ(CentredLeft(100, 30, 40), 95);
    EXPECT_EQ(CentredLeft(100, 30, 33), 99); // 3 / 2 truncated
    EXPECT_EQ(CentredLeft(100, 40, 30), 105);
    EXPECT_EQ(CentredLeft(100, 33, 30), 101); // -3 / 2 truncated toward zero
    EXPECT_EQ(CentredLeft(100, 30, 30), 100);
}

} // namespace
