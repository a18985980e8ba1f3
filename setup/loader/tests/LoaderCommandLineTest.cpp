#include "LoaderCommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(HasSwitchInTest, FindsTheSwitchAmongTheParameters)
{
    struct TCase {
        const char* Tail;
        bool Found;
    };
    const TCase cases[] = {
        {"/SP-", true},     {"/sp-", true},   {"/Sp-", true},   {"/DIR=\"C:\\My Apps\"   /sp-", true},
        {"\"/SP-\"", true}, {"", false},      {"SP-", false},   {"-SP-", false},
        {"/SP", false},     {"/SP-X", false}, {"/SP--", false}, {"\"/DIR=C:\\x /SP-\"", false},
        {"/ＳＰ-", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(HasSwitchIn(c.Tail, SkipPromptSwitch), c.Found) << c.Tail;
}

TEST(EngineParametersTest, NamesTheLoaderAndBothOffsetsAndPassesTheTailOn)
{
    TLoaderOffsetTable table;
    table.DataOffset = 123456;
    table.FileDataOffset = 0;
    EXPECT_EQ(EngineParameters("C:\\SETUP\\VESSIX.EXE", table, "/sp-  /DIR=\"C:\\a b\""),
              "/SL C:\\SETUP\\VESSIX.EXE 123456 0 /sp-  /DIR=\"C:\\a b\"");
}

TEST(EngineParametersTest, QuotesALoaderPathWithSpaces)
{
    TLoaderOffsetTable table;
    table.DataOffset = 70000;
    table.FileDataOffset = 71234;
    EXPECT_EQ(EngineParameters("C:\\下载 文件\\安装 程序.exe", table, ""),
              "/SL \"C:\\下载 文件\\安装 程序.exe\" 70000 71234 ");
}

TEST(CommandTextTest, QuotesAProgramWithSpaces)
{
    EXPECT_EQ(CommandText("C:\\TEMP\\INS1A.TMP", "/SL x 1 2 "), "C:\\TEMP\\INS1A.TMP /SL x 1 2 ");
    EXPECT_EQ(CommandText("C:\\My Temp\\INS1A.TMP", "/SL x 1 2 "), "\"C:\\My Temp\\INS1A.TMP\" /SL x 1 2 ");
}

} // namespace
