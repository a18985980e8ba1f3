/*
 * Checks the install rules: the user's texts, compared byte for byte; the uninstall file names;
 * the progress units a run counts; and the scaling of those units onto a gauge.
 */
#include "InstallRules.h"

#include <gtest/gtest.h>

#include <climits>

#include "Msgs.h"

namespace {

// The order is the context, an empty line, the error text, then "\r\n\n\n" and the
// retry/ignore/abort instruction. With an empty context, only the error text and the instruction
// remain.
TEST(InstallRules, FileErrorQuestionPutsTheContextFirst)
{
    EXPECT_EQ(FileErrorQuestion(Msgs::ContextCopyFile, "源文件被破坏了。"),
              "当尝试拷贝文件时发生错误。\r\n\r\n源文件被破坏了。\r\n\n\n"
              "单击“重试”再次尝试，“忽略”跳过这个文件，或者单击“终止”取消安装。");
    EXPECT_EQ(FileErrorQuestion("", "Access is denied"),
              "Access is denied\r\n\n\n单击“重试”再次尝试，“忽略”跳过这个文件，或者单击“终止”取消安装。");
}

// What the user reads is compared byte for byte (GBK).
TEST(InstallRules, TextsOfTheRun)
{
    const std::pair<const char*, const char*> texts[] = {
        {Msgs::ContextReadExisting, "当尝试读取存在的程序是发生错误。"},
        {Msgs::ContextChangeAttributes, "当尝试改变已经存在的文件的属性时发生错误。"},
        {Msgs::ContextCreateFile, "当尝试在目标路径中创建文件时发生错误。 "},
        {Msgs::ContextReadSource, "当尝试读取文件时发生错误。"},
        {Msgs::ContextCopyFile, "当尝试拷贝文件时发生错误。"},
        {Msgs::ContextReplaceExisting, "当尝试删除已经存在的文件时发生错误。"},
        {Msgs::ContextReplaceOnRestart, "覆盖失败。"},
        {Msgs::ContextRename, "当尝试更改目标路径中的文件名时发生错误。"},
        {Msgs::ExistingNewerQuestion,
         "存在的文件比您要安装的文件更新，建议您保留已存的文件。\r\n\r\n是否保留已经存在的文件？"},
        {Msgs::OverwriteQuestion, "%s\r\n文件已经存在。\r\n\r\n您是否想要安装程序覆盖已有文件？"},
        {Msgs::ReadOnlyQuestion, "存在的文件是只读文件\r\n\r\n单击“重试”删去只读设置并重新尝试，“忽略”用来跳过"
                                 "这个文件，或“终止”来取消安装。"},
        {Msgs::InstallFailed, "安装不成功。\r\n\r\n请改正错误并重新运行安装程序。"},
        {Msgs::InstallCaption, "Zelkor科技安装程序"},
        {Msgs::CannotCreateDir, "安装程序无法创建目录： \"%s\""},
        {Msgs::StatusCreatingDirs, "正在创建路径..."},
        {Msgs::StatusCopyingFiles, "正在展开文件..."},
        {Msgs::StatusCreatingIcons, "正在创建程序组..."},
        {Msgs::StatusWritingIni, "正在创建初始化文件..."},
        {Msgs::StatusWritingRegistry, "正在创建注册信息..."},
        {Msgs::StatusSavingUninstall, "正在保存卸载信息..."},
    };
    for (const auto& [text, expected] : texts)
        EXPECT_EQ(std::string(text), expected);
    // The file step's context ends in a blank of its own.
    EXPECT_EQ(std::string(Msgs::ContextCreateFile).back(), ' ');
}

// A name is the folder, a backslash only when one is missing, UNINST, the given character and a
// three-digit extension, so 7 gives .007. A %s in the folder passes through untouched.
TEST(InstallRules, UninstallFileNames)
{
    const TUninstallFilePattern pattern("C:\\Apps\\100%s", 7);
    EXPECT_TRUE(pattern.Chosen());
    EXPECT_EQ(pattern.Name('0'), "C:\\Apps\\100%s\\UNINST0.007");
    EXPECT_EQ(pattern.Name('1'), "C:\\Apps\\100%s\\UNINST1.007");
    EXPECT_EQ(pattern.Name('?'), "C:\\Apps\\100%s\\UNINST?.007");
    EXPECT_EQ(TUninstallFilePattern("D:\\", 999).Name('0'), "D:\\UNINST0.999");
    EXPECT_FALSE(TUninstallFilePattern().Chosen());
}

// The stored sizes add up to more than INT32_MAX, so the count cannot be kept in 32 signed bits.
// Three icons add 3000, five INI entries only 1000 more, and one registry entry another 1000.
TEST(InstallRules, UnitsOfTheRun)
{
    TSetupData data;
    EXPECT_EQ(InstallUnits(data), 0u);
    data.Files.resize(2);
    data.Files[0].StoredSize = 1500;
    data.Files[1].StoredSize = INT32_MAX;
    data.Icons.resize(3);
    EXPECT_EQ(InstallUnits(data), 1500u + INT32_MAX + 3000u);
    data.IniEntries.resize(5);
    EXPECT_EQ(InstallUnits(data), 1500u + INT32_MAX + 4000u);
    data.RegEntries.resize(1);
    EXPECT_EQ(InstallUnits(data), 1500u + INT32_MAX + 5000u);
}

// A small total is used as it is, with positions capped at it: 6000 gives 5000. A total of ten
// times INT_MAX is scaled down so the maximum stays above INT_MAX/2, and halfway maps to half
// within one. A total of zero gives a maximum of 0.
TEST(InstallRules, GaugeScaleKeepsLargeRunsInRange)
{
    const TGaugeScale small(5000);
    EXPECT_EQ(small.Maximum(), 5000);
    EXPECT_EQ(small.Position(1234), 1234);
    EXPECT_EQ(small.Position(6000), 5000);

    const uint64_t huge = 10ull * INT_MAX + 7;
    const TGaugeScale large(huge);
    EXPECT_GT(large.Maximum(), INT_MAX / 2);
    EXPECT_EQ(large.Position(huge), large.Maximum());
    EXPECT_NEAR(large.Position(huge / 2), large.Maximum() / 2, 1);
    EXPECT_EQ(large.Position(0), 0);

    EXPECT_EQ(TGaugeScale(0).Maximum(), 0);
}

} // namespace
