// The session estimator against the worked values of a real session, with
// the random draws and the words under the test's control.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Cabe.h"

using ::testing::Each;
using ::testing::ElementsAre;

namespace {

// Returns the rank itself as the word, and remembers what was asked.
class TRankWords : public TWordSource {
public:
    void ReadWords(const int32_t* ranks, int32_t n, std::string* words) override
    {
        for (int32_t i = 0; i < n; ++i)
            words[i] = std::to_string(ranks[i]);
        ++Calls;
    }
    int Calls = 0;
};

TRandomBelow Lowest()
{
    return [](int32_t) { return 0; };
}

TRandomBelow Highest()
{
    return [](int32_t n) { return n - 1; };
}

TPageCodes KnownFirst(int known)
{
    TPageCodes codes;
    for (int i = 0; i < PageSize; ++i)
        codes[i] = i < known ? AnswerKnown : AnswerNotKnown;
    return codes;
}

class CabeTest : public ::testing::Test {
protected:
    TRankWords Words;
    TPageWords Page;
};

TEST_F(CabeTest, FirstPageTakesOneWordFromEachTenthOfFourThousand)
{
    TCabe low(Words, Lowest());
    low.PlanPage(Page);
    EXPECT_EQ(low.Nc(), 4000);
    EXPECT_EQ(low.Width(), 400);
    EXPECT_THAT(low.GroupPlan(), Each(1));
    EXPECT_THAT(low.PageRanks(), ElementsAre(1, 401, 801, 1201, 1601, 2001, 2401, 2801, 3201, 3601));
    EXPECT_THAT(Page, ElementsAre("1", "401", "801", "1201", "1601", "2001", "2401", "2801", "3201", "3601"));

    TCabe high(Words, Highest());
    high.PlanPage(Page);
    EXPECT_THAT(high.PageRanks(), ElementsAre(400, 800, 1200, 1600, 2000, 2400, 2800, 3200, 3600, 4000));
}

struct TFirstPageCase {
    int known;
    int32_t estimate;
    int32_t nextNc;
    int32_t nextWidth;
};

class FirstPageTest : public CabeTest, public ::testing::WithParamInterface<TFirstPageCase> {};

TEST_P(FirstPageTest, EstimatesAndMovesTheRange)
{
    const TFirstPageCase& c = GetParam();
    TCabe cabe(Words, Lowest());
    cabe.PlanPage(Page);
    EXPECT_EQ(cabe.RecordPage(KnownFirst(c.known)), c.estimate);
    EXPECT_EQ(cabe.Answered(), 10);
    cabe.PlanPage(Page);
    EXPECT_EQ(cabe.Nc(), c.nextNc);
    EXPECT_EQ(cabe.Width(), c.nextWidth);
    int sum = 0;
    for (int32_t n : cabe.GroupPlan())
        sum += n;
    EXPECT_EQ(sum, 10);
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, FirstPageTest,
                         ::testing::Values(TFirstPageCase{10, 4000, 6000, 600}, // widened by half
                                           TFirstPageCase{0, 0, 2000, 200},     // halved
                                           TFirstPageCase{8, 3200, 4000, 400},  // on target: stays
                                           TFirstPageCase{9, 3600, 4920, 492},  // 4925 normalised, 492.5 to even
                                           TFirstPageCase{5, 2000, 2120, 212}), // 2125: 212.5 to even
                         [](const auto& info) { return "known" + std::to_string(info.param.known); });

TEST(RoundEstimate, ShowsSmallValuesWholeAndLargerOnesToHundredsHalvesToEven)
{
    const std::pair<long double, int32_t> cases[] = {
        {87, 87},   {86.5L, 86},  {87.5L, 88},  {100, 100},   {100.4L, 100},  {101, 100},     {150, 200}, {250, 200},
        {350, 400}, {1234, 1200}, {1250, 1200}, {1350, 1400}, {15949, 15900}, {16000, 16000}, {0, 0},
    };
    for (const auto& [raw, shown] : cases)
        EXPECT_EQ(RoundEstimate(raw), shown) << "raw " << static_cast<double>(raw);
}

TEST_F(CabeTest, AnswersAboveANarrowedRangeCountInNoGroup)
{
    TCabe cabe(Words, Lowest());
    cabe.PlanPage(Page);
    // Ranks 1..1601 known, 2001..3601 not: the range narrows to 2120, width 212,
    // leaving 2401..3601 above it.
    EXPECT_EQ(cabe.RecordPage(KnownFirst(5)), 2000);
    cabe.PlanPage(Page);
    ASSERT_EQ(cabe.Nc(), 2120);
    // In range: 1 (group 0), 401 (1), 801 (3), 1201 (5), 1601 (7), 2001 (9).
    // The empty groups 2, 4, 6, 8 come first, then the lowest groups.
    EXPECT_THAT(cabe.GroupPlan(), ElementsAre(1, 1, 2, 1, 2, 1, 1, 0, 1, 0));
    EXPECT_THAT(cabe.PageRanks(), ElementsAre(1, 213, 425, 425, 637, 849, 849, 1061, 1273, 1697));

    // Known shares per group: nine groups all known, group 9 none (2001):
    // 212 * 9 = 1908. The misses at 2401..3601 would lower it if counted.
    EXPECT_EQ(cabe.RecordPage(KnownFirst(10)), 1900);
    EXPECT_EQ(cabe.Answers().size(), 20u);
    // 15 of the 16 counted answers known: 2814, normalised to 2810.
    cabe.PlanPage(Page);
    EXPECT_EQ(cabe.Nc(), 2810);
}

TEST_F(CabeTest, AnswersAboveTheRangeCountAgainOnceItWidensOverThem)
{
    TCabe cabe(Words, Highest());
    cabe.PlanPage(Page); // 400, 800, ..., 4000
    cabe.RecordPage(KnownFirst(7));
    cabe.PlanPage(Page);
    ASSERT_EQ(cabe.Nc(), 3220); // 3600 and 4000 now lie above the range
    EXPECT_THAT(cabe.GroupPlan(), ElementsAre(2, 1, 1, 1, 1, 2, 1, 1, 0, 0));

    cabe.RecordPage(KnownFirst(10)); // 17 of 18 counted answers known
    cabe.PlanPage(Page);
    ASSERT_EQ(cabe.Nc(), 4330);
    // Width 433: groups 8 and 9 hold 3600 and 4000 again, one answer each,
    // so they are filled like groups 6 and 7 rather than first.
    EXPECT_THAT(cabe.GroupPlan(), ElementsAre(0, 1, 0, 1, 0, 0, 2, 2, 2, 2));
}

TEST_F(CabeTest, EveryPageReadsItsTenWordsOnce)
{
    TCabe cabe(Words, Lowest());
    for (int page = 0; page < 20; ++page) {
        cabe.PlanPage(Page);
        for (int32_t g = 0, row = 0; g < GroupCount; ++g)
            for (int32_t n = 0; n < cabe.GroupPlan()[g]; ++n, ++row) {
                EXPECT_GT(cabe.PageRanks()[row], g * cabe.Width());
                EXPECT_LE(cabe.PageRanks()[row], (g + 1) * cabe.Width());
            }
        EXPECT_GE(cabe.Nc(), 1000);
        EXPECT_LE(cabe.Nc(), 16000);
        cabe.RecordPage(KnownFirst(page % 11));
    }
    EXPECT_EQ(Words.Calls, 20);
    EXPECT_EQ(cabe.Answered(), 200);
}

TEST_F(CabeTest, RangeNeverPassesTheTopEvenWhenEverythingIsKnown)
{
    TCabe cabe(Words, Highest());
    for (int page = 0; page < 20; ++page) {
        cabe.PlanPage(Page);
        cabe.RecordPage(KnownFirst(10));
    }
    cabe.PlanPage(Page);
    EXPECT_EQ(cabe.Nc(), 16000);
    EXPECT_EQ(cabe.Width(), 1600);
}

} // namespace
