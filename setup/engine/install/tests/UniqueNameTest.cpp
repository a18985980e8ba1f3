/*
 * Tests the temporary names of the form is-XXXXX and the search for the first free one.
 */
#include "UniqueName.h"
#include "Error.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The digits are five base-32 ones, 0-9 then A-V: 31 is V, 32 is 10, and 0x1FFFFFF is the largest.
TEST(UniqueName, FiveBase32Digits)
{
    EXPECT_EQ(UniqueNameOf(0), "is-00000");
    EXPECT_EQ(UniqueNameOf(31), "is-0000V");
    EXPECT_EQ(UniqueNameOf(32), "is-00010");
    EXPECT_EQ(UniqueNameOf(0x1FFFFFF), "is-VVVVV");
}

// The search begins after the start number: start 1 skips the taken 2 and 3 and gives 4.
TEST(UniqueName, FirstFreeAfterTheStart)
{
    std::set<std::string> taken = {"C:\\T\\is-00002.tmp", "C:\\T\\is-00003.tmp"};
    auto exists = [&](const std::string& p) { return taken.count(p) > 0; };
    EXPECT_EQ(UniqueFileName("C:\\T", ".tmp", 1, exists), "C:\\T\\is-00004.tmp");
    EXPECT_EQ(UniqueFileName("C:\\T\\", "", 0, exists), "C:\\T\\is-00001");
}

// After VVVVV the numbers wrap round to 00000.
TEST(UniqueName, WrapsAroundTheTop)
{
    auto exists = [](const std::string& p) { return p == "D:\\is-VVVVV"; };
    EXPECT_EQ(UniqueFileName("D:\\", "", 0x1FFFFFE, exists), "D:\\is-00000");
}

TEST(UniqueName, AllTakenRaises)
{
    try {
        UniqueFileName("C:\\T", ".tmp", 5, [](const std::string&) { return true; });
        FAIL();
    } catch (const EError& e) {
        EXPECT_STREQ(e.what(), "在目标路径中无法创建文件，因为该路径中包括太多文件");
    }
}

} // namespace
