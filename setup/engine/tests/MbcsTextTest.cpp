#include "MbcsText.h"
#include "PathParts.h"

#include <gtest/gtest.h>

namespace {

TEST(MbcsText, BackslashAsSecondByte)
{
    EXPECT_FALSE(EndsInBackslash("C:\\誠"));
    EXPECT_TRUE(EndsInBackslash("C:\\誠\\"));
    EXPECT_TRUE(EndsInBackslash("\\"));
    EXPECT_FALSE(EndsInBackslash(""));
    EXPECT_EQ(CutTrailingBackslash("C:\\淺"), "C:\\淺");
    EXPECT_EQ(CutTrailingBackslash("C:\\淺\\"), "C:\\淺");
    EXPECT_EQ(FindBackslash("誠a\\"), 3u);
    EXPECT_FALSE(EndsInBackslash("\x81\\"));
}

TEST(MbcsText, CutToBytes)
{
    EXPECT_EQ(CutToBytes("ab誠", 3), "ab");
    EXPECT_EQ(CutToBytes("ab誠", 4), "ab誠");
    EXPECT_EQ(CutToBytes("abc", 5), "abc");
}

TEST(MbcsText, CaseOfSingleBytesOnly)
{
    // 0xD5 0x5C, then an ASCII letter; a second byte in the letter range
    // (0x81 0x61) stays as it is.
    EXPECT_EQ(AnsiUpperCase("誠a\x81\x61"), "誠A\x81\x61");
    EXPECT_EQ(AnsiLowerCase("ABC"), "abc");
    EXPECT_EQ(TrimBlanks(" \t x y \r\n"), "x y");
}

TEST(PathParts, Split)
{
    EXPECT_EQ(ExtractFilePath("C:\\a\\b.exe"), "C:\\a\\");
    EXPECT_EQ(ExtractFileName("C:\\a\\b.exe"), "b.exe");
    EXPECT_EQ(ExtractFilePath("C:b.exe"), "C:");
    EXPECT_EQ(ExtractFilePath("誠.exe"), "");
    EXPECT_EQ(ExtractFileName("C:\\a\\誠"), "誠");
    EXPECT_EQ(ExtractFileDrive("C:\\a"), "C:");
    EXPECT_EQ(ExtractFileDrive("\\\\srv\\share\\a"), "\\\\srv\\share");
    EXPECT_EQ(ExtractFileDrive("\\\\srv\\share"), "\\\\srv\\share");
    EXPECT_EQ(ExtractFileDrive("\\\\srv"), "");
    EXPECT_EQ(ExtractFileDrive("a\\b"), "");
}

} // namespace
