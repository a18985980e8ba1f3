#include "MbcsText.h"
#include "PathParts.h"

#include <gtest/gtest.h>

namespace {

TEST(MbcsText, BackslashAsSecondByte)
{
    EXPECT_EQ(FindBackslash("誠a\\"), 3u);
    EXPECT_EQ(FindBackslash("誠淺"), std::string::npos);
    EXPECT_EQ(NextCharPos("誠", 0), 2u);
    // A lead byte at the very end is a character of its own.
    EXPECT_EQ(NextCharPos("a\x81", 1), 2u);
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
