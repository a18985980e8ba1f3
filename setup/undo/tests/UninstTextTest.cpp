/*
 * Checks the uninstaller's pure texts and its rule for when the log goes. It covers the marker
 * window title, the instance lock name, the caption and the final report, whose text depends on
 * whether everything was removed and whether the log could be updated.
 */
#include <gtest/gtest.h>

#include "UninstText.h"

TEST(UninstTextTest, MarkerTitleIsTheUpperCasePathCut)
{
    // The path after the "BrenvadolUninst_" prefix is kept whole but upper-cased.
    EXPECT_EQ(MarkerTitle("C:\\Program Files\\Kestrum\\uninst1.000"),
              "BrenvadolUninst_C:\\PROGRAM FILES\\KESTRUM\\UNINST1.000");
    // Bytes other than the letters a-z are left exactly as they are.
    EXPECT_EQ(MarkerTitle("c:\\\xB4\xca"), "BrenvadolUninst_C:\\\xB4\xca") << "only a-z change";
    // A 300-character path gives 275 characters: the 16 of the prefix plus the first 259 of the
    // path.
    EXPECT_EQ(MarkerTitle(std::string(300, 'a')).size(), 275u);
    // An empty path leaves the bare prefix.
    EXPECT_EQ(MarkerTitle(""), "BrenvadolUninst_");
}

TEST(UninstTextTest, InstanceLockNameIsOneShortNameForEveryCaseOfThePath)
{
    const std::string name = InstanceLockName("C:\\Program Files\\Kestrum\\uninst1.000");
    EXPECT_EQ(name.rfind("BrenvadolUninst_", 0), 0u);
    // The 16-character prefix plus 16 characters derived from the path, whatever the path's
    // length.
    EXPECT_EQ(name.size(), 16u + 16u);
    EXPECT_EQ(name.find('\\'), std::string::npos);
    // The same path in other cases gives the same name, so one lock covers every spelling.
    EXPECT_EQ(InstanceLockName("c:\\program files\\kestrum\\UNINST1.000"), name);
    EXPECT_NE(InstanceLockName("C:\\Program Files\\Kestrum\\uninst1.001"), name);
    // A 2000-character path still gives a short name.
    EXPECT_LT(InstanceLockName(std::string(2000, 'a')).size(), 40u);
}

TEST(UninstTextTest, Caption)
{
    EXPECT_EQ(UninstallCaption("Lexigage"), "Lexigage 反安装");
    // A long product name cuts the caption to 256.
    EXPECT_EQ(UninstallCaption(std::string(300, 'x')).size(), 256u);
}

TEST(UninstTextTest, FinalReportSaysWhatStayedAndWhetherTheLogKeptUp)
{
    EXPECT_EQ(FinalReport("Lexigage", true, ""), "Lexigage 成功地从你的计算机中清除.");
    // When not everything could be removed, the report says the uninstall completed and names
    // elements that are left for manual removal.
    EXPECT_EQ(FinalReport("Lexigage", false, ""), "Lexigage 反安装完成.\r\n\r\n一些元素不能被清除. 这些可以手动清除.");
    // A non-empty third argument names the log file that could not be updated and adds a sentence
    // about it.
    EXPECT_EQ(FinalReport("Lexigage", true, "C:\\App\\UNINST1.000"),
              "Lexigage 成功地从你的计算机中清除.\r\n\r\n反安装日志文件 \"C:\\App\\UNINST1.000\" 不能被更新.");
}

TEST(UninstTextTest, LogGoesOnceOnlyFolderRemovalsAreLeft)
{
    TUndoChanges log;
    // An empty log already counts as holding only folder removals.
    EXPECT_TRUE(OnlyFolderRemovalsLeft(log));
    log.Add(ukRemoveDir, {"C:\\App"}, 0);
    EXPECT_TRUE(OnlyFolderRemovalsLeft(log));
    log.Add(ukRemoveFile, {"C:\\App\\UNINST0.000", ""}, 0);
    // One file removal left means the log must still be kept.
    EXPECT_FALSE(OnlyFolderRemovalsLeft(log));
}
