// Worked values of the sampling plan, the range update and the generator.

#include <array>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EstimationApi.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Groups = std::array<int32_t, 10>;

namespace {

struct TSamplingCase {
    const char* name;
    Groups asked;
    Groups known;
    Groups samples;
    Groups askedAfter;
};

const TSamplingCase SamplingCases[] = {
    {"first page, nothing asked", {}, {}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"every group asked ten: optimal shares",
     {10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
     {10, 10, 9, 8, 6, 5, 3, 1, 0, 0},
     {0, 0, 0, 0, 4, 4, 2, 0, 0, 0},
     {10, 10, -3, -7, -8, -8, -8, -3, 10, 10}},
    {"one group below ten: least asked first",
     {10, 10, 10, 10, 10, 10, 10, 10, 10, 9},
     {10, 10, 9, 8, 6, 5, 3, 1, 0, 0},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
     {11, 11, 11, 11, 11, 11, 11, 11, 11, 10}},
    {"all known: no spread, least asked first",
     {20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
     {20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
     {21, 21, 21, 21, 21, 21, 21, 21, 21, 21}},
    {"uneven counts fill the least asked groups, lowest index on ties",
     {3, 0, 2, 0, 5, 1, 0, 4, 2, 1},
     {1, 0, 1, 0, 2, 1, 0, 2, 1, 0},
     {0, 3, 1, 2, 0, 1, 2, 0, 0, 1},
     {3, 3, 3, 2, 5, 2, 2, 4, 2, 2}},
};

class SamplingTest : public ::testing::TestWithParam<TSamplingCase> {};

TEST_P(SamplingTest, PlacesTenSamplesAndLeavesWorkValues)
{
    const TSamplingCase& c = GetParam();
    Groups samples;
    samples.fill(99);
    Groups asked = c.asked;
    EXPECT_EQ(Api().OptimalGroupSampling(10, samples.data(), asked.data(), c.known.data()), 0);
    EXPECT_THAT(samples, ElementsAreArray(c.samples));
    EXPECT_THAT(asked, ElementsAreArray(c.askedAfter));
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, SamplingTest, ::testing::ValuesIn(SamplingCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Sampling, NonPositiveCountTouchesNothing)
{
    Groups samples{7, 7};
    Groups asked{5, 5};
    Groups known{1, 1};
    for (int32_t count : {0, -3}) {
        EXPECT_EQ(Api().OptimalGroupSampling(count, samples.data(), asked.data(), known.data()), 0);
        EXPECT_THAT(samples, ElementsAre(7, 7, 0, 0, 0, 0, 0, 0, 0, 0));
        EXPECT_THAT(asked, ElementsAre(5, 5, 0, 0, 0, 0, 0, 0, 0, 0));
    }
}

struct TRangeCase {
    int32_t nc;
    double target;
    double ratio;
    int32_t minNc;
    int32_t maxNc;
    int32_t expected;
};

const TRangeCase RangeCases[] = {
    {4000, 0.8, 1.0, 1000, 16000, 6000}, {4000, 0.8, 0.8, 1000, 16000, 4000},
    {4000, 0.8, 0.0, 1000, 16000, 2000}, {12000, 0.8, 1.0, 1000, 16000, 16000}, // 18000 clamped to the top
    {1000, 0.8, 0.0, 1000, 16000, 1000},                                        // 500 clamped to the bottom
    {4000, 0.8, 0.7, 1000, 16000, 3224},                                        // 3224.999... truncated
    {4000, 0.8, 0.9, 1000, 16000, 4925}, // 4924.999... in double, 4925 in extended precision
    {4000, 0.8, 0.5, 5000, 3000, 3000},  // the upper clamp is applied last
};

class RangeTest : public ::testing::TestWithParam<TRangeCase> {};

TEST_P(RangeTest, MovesTheRangeTowardsTheTarget)
{
    const TRangeCase& c = GetParam();
    int32_t nc = c.nc;
    EXPECT_EQ(Api().UpdateNc(&nc, c.target, c.ratio, c.minNc, c.maxNc), 0);
    EXPECT_EQ(nc, c.expected);
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, RangeTest, ::testing::ValuesIn(RangeCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The generator's draws, worked out once by hand from its definition: state =
// state * 214013 + 2531011, r = bits 16..30 of the state, result trunc(r *
// (high - low) / 32767 + low). None lies near a whole number, so the
// precision the caller's thread runs at does not matter.

TEST(Randmn, ASeedStartsItsSequenceAndSeedOneContinuesIt)
{
    // r = 7584, 19164, 25795, 22125, 5828 from seed 12345.
    EXPECT_EQ(Api().Randmn(10, 20, 12345), 12);
    EXPECT_EQ(Api().Randmn(10, 20, 12345), 12);
    std::vector<int32_t> drawn;
    for (int i = 0; i < 4; ++i)
        drawn.push_back(Api().Randmn(10, 20, 1));
    EXPECT_THAT(drawn, ElementsAre(15, 17, 16, 11));
}

TEST(Randmn, TruncatesTowardZero)
{
    // r = 2575, 3391, 8067, 21871, 27887 from seed 777: -4.21 gives -4, not -5.
    std::vector<int32_t> drawn{Api().Randmn(-5, 5, 777)};
    for (int i = 0; i < 4; ++i)
        drawn.push_back(Api().Randmn(-5, 5, 1));
    EXPECT_THAT(drawn, ElementsAre(-4, -3, -2, 1, 3));
}

TEST(Randmn, AWideRangeDoesNotWrap)
{
    // r * (high - low) passes the 32-bit range: 7584 * 1000000.
    EXPECT_EQ(Api().Randmn(0, 1000000, 12345), 231452);
    EXPECT_EQ(Api().Randmn(0, 1000000, 1), 584856);
    EXPECT_EQ(Api().Randmn(0, 1000000, 1), 787224);
}

TEST(Randmn, StaysWithinItsBoundsAndReturnsLowForAnEmptyRange)
{
    Api().Randmn(0, 0, 777);
    for (int i = 0; i < 2000; ++i) {
        int32_t v = Api().Randmn(-5, 5, 1);
        ASSERT_GE(v, -5);
        ASSERT_LE(v, 5);
    }
    EXPECT_EQ(Api().Randmn(42, 42, 99), 42);
}

TEST(Randmn, EachThreadHasItsOwnSequence)
{
    // A new thread starts from state 1 (r = 41), whatever this thread has drawn.
    EXPECT_EQ(Api().Randmn(0, 1000000, 555), 56489);
    int32_t onThread = -1;
    std::thread([&] { onThread = Api().Randmn(0, 1000000, 1); }).join();
    EXPECT_EQ(onThread, 1251);
}

} // namespace
