/*
 * Checks the text helpers: how the marker title is upper-cased and cut, where the caption is cut,
 * when a final stop is added, and when a log counts as holding only folder removals.
 */
#include <gtest/gtest.h>

#include "UninstText.h"

TEST(UninstTextTest, MarkerTitleIsTheUpperCasePathCut)
{
    EXPECT_EQ(MarkerTitle("C:\\Program Files\\Kestrum\\uninst1.000"),
              "BrenvadolUninst_C:\\PROGRAM FILES\\KESTRUM\\UNINST1.000");
    EXPECT_EQ(MarkerTitle("c:\\\xB4\xca"), "BrenvadolUninst_C:\\\xB4\xca") << "only a-z change";
    // 300 letters after the prefix are cut to a 275-character title.
    EXPECT_EQ(MarkerTitle(std::string(300, 'a')).size(), 275u);
    EXPECT_EQ(MarkerTitle(""), "BrenvadolUninst_");
}

TEST(UninstTextTest, CaptionAndFinalStop)
{
    EXPECT_EQ(UninstallCaption("Lexigage"), "Lexigage 反安装");
    EXPECT_EQ(UninstallCaption(std::string(300, 'x')).size(), 256u);
    EXPECT_EQ(WithFinalStop("Read beyond end of file"), "Read beyond end of file.");
    EXPECT_EQ(WithFinalStop("done."), "done.");
    // ')' and a blank both fall at or below '.', so nothing is added.
    EXPECT_EQ(WithFinalStop("(code: 5)"), "(code: 5)");
    EXPECT_EQ(WithFinalStop("x "), "x ");
    EXPECT_EQ(WithFinalStop("\"a\" 文件破损了. 不能反安装"), "\"a\" 文件破损了. 不能反安装.");
}

TEST(UninstTextTest, LogGoesOnceOnlyFolderRemovalsAreLeft)
{
    TUndoChanges log;
    EXPECT_TRUE(OnlyFolderRemovalsLeft(log));
    log.Add(ukRemoveDir, {"C:\\App"}, 0);
    EXPECT_TRUE(OnlyFolderRemovalsLeft(log));
    log.Add(ukRemoveFile, {"C:\\App\\UNINST0.000", ""}, 0);
    EXPECT_FALSE(OnlyFolderRemovalsLeft(log));
}
