/*
 * Checks the splash logic without any window. SplashFades skips the fade only for the exact switch
 * string. FadeTick advances a count passed by reference: red rises by 5 per tick through tick 48,
 * tick 49 opens the test window, and later ticks close. A negative count restarts at 1.
 */
#include "Splash.h"

#include <gtest/gtest.h>

TEST(SplashFades, OnlyTheExactSwitchSkipsTheFade)
{
    EXPECT_FALSE(SplashFades("Nokestrum"));
    for (const char* other : {"", "nokestrum", "NOKESTRUM", "Nokestrum ", "/Nokestrum", "Nokestrumx"})
        EXPECT_TRUE(SplashFades(other)) << other;
}

TEST(FadeTick, BrightensForFortyEightTicksThenOpensTheTestWindowThenCloses)
{
    int32_t tag = 0;
    for (int t = 1; t <= 48; ++t) {
        TSplashStep step = FadeTick(tag);
        ASSERT_EQ(step.Action, TSplashAction::Brighten) << t;
        EXPECT_EQ(step.Red, 5 * t);
    }
    EXPECT_EQ(FadeTick(tag).Action, TSplashAction::OpenTestWindow);
    EXPECT_EQ(tag, 49);
    EXPECT_EQ(FadeTick(tag).Action, TSplashAction::Close);
    EXPECT_EQ(FadeTick(tag).Action, TSplashAction::Close);
}

TEST(FadeTick, ANegativeCountStartsFromTheBeginning)
{
    int32_t tag = -7;
    TSplashStep step = FadeTick(tag);
    EXPECT_EQ(step.Action, TSplashAction::Brighten);
    EXPECT_EQ(step.Red, 5);
    EXPECT_EQ(tag, 1);
}
