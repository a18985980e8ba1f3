/*
 * Checks the background's gradient band colours and the command line built for a run entry.
 */
#include "BackgroundRules.h"

#include <gtest/gtest.h>

namespace {

TEST(BackgroundRules, GradientColours)
{
    EXPECT_EQ(GradientBandColor(0x00FF0000, 0), 0x00FF0000u);
    // 255 × 251 ÷ 255 = 251; the last band 255 × 3 ÷ 255 = 3.
    EXPECT_EQ(GradientBandColor(0x00FF0000, 1), 0x00FB0000u);
    EXPECT_EQ(GradientBandColor(0x00FF0000, 63), 0x00030000u);
    EXPECT_EQ(GradientBandColor(0x00804020, 32), 0x003F1F0Fu);
}

TEST(BackgroundRules, RunCommandLine)
{
    EXPECT_EQ(RunCommandLine("C:\\Program Files\\a.exe", "/x"), "\"C:\\Program Files\\a.exe\" /x");
    // A path without spaces stays unquoted, and the space before the parameters is written even
    // when they are empty.
    EXPECT_EQ(RunCommandLine("C:\\a.exe", ""), "C:\\a.exe ");
}

} // namespace
