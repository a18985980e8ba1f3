/*
 * Tests slice file names, the places a slice is looked for, the disk question texts, the path
 * built from a typed folder and the component registration message.
 */
#include "DiskSlices.h"

#include <gtest/gtest.h>

#include "RegisterServerText.h"

namespace {

// Marks what went through the system's full form.
std::string MarkedFull(const std::string& path)
{
    // Wraps the path so the expected list shows which candidates went through the full-path form.
    return "full(" + path + ")";
}

std::string Unchanged(const std::string& path)
{
    return path;
}

TEST(DiskSlices, SliceNamesAndTheFourPlacesInOrder)
{
    EXPECT_EQ(SliceFileName(3), "SETUP.3");
    EXPECT_EQ(SiblingDiskSliceName(12), "..\\DISK12\\SETUP.12");
    const std::vector<std::string> expected = {
        "D:\\disk1\\SETUP.2",
        "C:\\src\\SETUP.2",
        "full(D:\\disk1\\..\\DISK2\\SETUP.2)",
        "full(C:\\src\\..\\DISK2\\SETUP.2)",
    };
    // The order is the disk folder, then the source folder with its trailing backslash not
    // doubled, then the sibling DISK2 path under each; only those last two are made full.
    EXPECT_EQ(SliceFileCandidates(2, "D:\\disk1", "C:\\src\\", MarkedFull), expected);
}

TEST(DiskSlices, QuestionTextsNameTheDiskAndTheShellsFolderWord)
{
    // The bool picks which folder word appears in the text.
    EXPECT_EQ(SelectDiskText(2, true), "请插入第 2 张盘并单击确认。\r\n\r\n如果这张盘上的文件在 目录 "
                                       "盘上，不在下列显示, 输入正确的路径或单击浏览。");
    EXPECT_EQ(SelectDiskText(10, false), "请插入第 10 张盘并单击确认。\r\n\r\n如果这张盘上的文件在 路径 "
                                         "盘上，不在下列显示, 输入正确的路径或单击浏览。");
    EXPECT_EQ(SliceNotInFolderText("SETUP.2", "C:\\disk2\\SETUP.2", true),
              "文件 \"SETUP.2\" 不在 \"C:\\disk2\"上。 请插入正确的盘或盘 目录.");
    // The folder is the path without its file name; a root keeps its backslash.
    EXPECT_EQ(SliceNotInFolderText("SETUP.2", "C:\\SETUP.2", false),
              "文件 \"SETUP.2\" 不在 \"C:\\\"上。 请插入正确的盘或盘 路径.");
}

TEST(DiskSlices, TheTypedFolderIsCheckedTrimmed)
{
    const struct {
        const char* Typed;
        const char* Checked;
    } rows[] = {
        {"C:\\disk2", "C:\\disk2\\SETUP.2"},       {"  C:\\disk2 \t", "C:\\disk2\\SETUP.2"},
        {"C:\\disk2\\", "C:\\disk2\\SETUP.2"},     {" A:\\ ", "A:\\SETUP.2"},
        {"C:\\第二张盘", "C:\\第二张盘\\SETUP.2"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TypedSlicePath(row.Typed, "SETUP.2", Unchanged), row.Checked) << row.Typed;
    EXPECT_EQ(TypedSlicePath(" C:\\a\\..\\disk2 ", "SETUP.2", MarkedFull), "full(C:\\a\\..\\disk2\\SETUP.2)");
}

TEST(RegisterServerText, ReasonAndQuestion)
{
    EXPECT_EQ(ServerReturnedText(-2147467259), "组件返回 -2147467259");
    EXPECT_EQ(RegisterServerQuestion("C:\\App\\a.dll", "无法找到组件输出"),
              "C:\\App\\a.dll\r\n无法注册组件。 (无法找到组件输出)\r\n\r\n"
              "单击“重试”再次尝试，“忽略”强行执行，或者单击“终止”取消安装。");
}

} // namespace
