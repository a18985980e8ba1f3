/*
 * Tests that the loader finds its switches in the command tail as the setup programs' shared
 * splitting does. Further tests check which switches silence its question and its boxes, and the
 * exact command it builds for the engine.
 */
#include "LoaderCommandLine.h"

#include "CmnFunc2.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HasSwitchInTest, FindsTheSwitchAmongTheParameters)
{
    struct TCase {
        const char* Tail;
        bool Found;
    };
    // Matching ignores ASCII case only, so the fullwidth form fails. Quotes are dropped inside a
    // parameter, and a quoted run with a space stays one parameter.
    const TCase cases[] = {
        {"/SP-", true},
        {"/sp-", true},
        {"/Sp-", true},
        {"/DIR=\"C:\\My Apps\"   /sp-", true},
        {"\"/SP-\"", true},
        {"", false},
        {"SP-", false},
        {"-SP-", false},
        {"/SP", false},
        {"/SP-X", false},
        {"/SP--", false},
        {"\"/DIR=C:\\x /SP-\"", false},
        {"/ＳＰ-", false},
        {"\"\" /SP-", true},
        {"/S\"P\"-", true},
        {"x\t/SP-", true},
        // The first empty parameter ends the list.
        {"a \" /SP-", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(HasSwitchIn(c.Tail, SkipPromptSwitch), c.Found) << c.Tail;
}

// The loader splits its parameters as the setup programs' shared helpers do.
TEST(HasSwitchInTest, AgreesWithTheSharedParameterSplitting)
{
    // Glued to /SP- without a space, this forms one long parameter, so both sides must find no
    // switch.
    const std::string longParam(4096, 'a');
    const std::string tails[] = {
        "/SP-",      "a \"b c\" /sp-", "\"\"\"/SP-", "\"/SP-", longParam + "/SP-", "\"" + longParam + "\"/SP-",
        "x \" /SP-", "x\x01/SP-\x02y",
    };
    for (const std::string& tail : tails) {
        bool shared = false;
        // Parameters are numbered from 1 up to the count.
        for (int i = 1; i <= CommandParamCountOf(tail); ++i) {
            std::string param = CommandParamOf(tail, i);
            // Only ASCII letters are raised, matching the switch's case-blind comparison.
            for (char& c : param)
                c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            shared = shared || param == "/SP-";
        }
        EXPECT_EQ(HasSwitchIn(tail.c_str(), SkipPromptSwitch), shared) << tail.substr(0, 60);
    }
}

TEST(UnattendedSwitchTest, TheLoaderAsksNothingWhereTheEngineRunsUnattendedOrShowsItsHelp)
{
    struct TCase {
        const char* Tail;
        bool AsksNothing;
        bool ShowsNoBox;
    };
    // Only /quiet also hides the boxes. /passive and the help switches only skip the question, and
    // longer words, a bare value, or a switch inside a quoted parameter count as none.
    const TCase cases[] = {
        {"", false, false},
        {"/SP-", false, false},
        {"/DIR=C:\\x /quiet", true, true},
        {"-QUIET", true, true},
        {"\"/Passive\"", true, false},
        {"-passive /log x.log", true, false},
        {"/?", true, false},
        {"-help", true, false},
        {"/quietly /passives /helpme", false, false},
        {"/log quiet", false, false},
        {"\"/DIR=C:\\a /quiet\"", false, false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(AsksNothing(c.Tail), c.AsksNothing) << c.Tail;
        EXPECT_EQ(ShowsNoBox(c.Tail), c.ShowsNoBox) << c.Tail;
    }
}

TEST(AppendEngineCommandTest, NamesTheLoaderAndBothOffsetsAndPassesTheTailOn)
{
    TLoaderTable table;
    table.DataOffset = 123456;
    table.FileDataOffset = 0;
    TBareString command;
    AppendEngineCommand(command, "C:\\TEMP\\INS1A.TMP\\INS1A.TMP", "C:\\SETUP\\VESSIX.EXE", table,
                        "/sp-  /DIR=\"C:\\a b\"");
    // The engine path comes first, then /SL, the loader path, DataOffset and FileDataOffset, and
    // then the tail exactly as given, double space included.
    EXPECT_STREQ(command.Text(),
                 "C:\\TEMP\\INS1A.TMP\\INS1A.TMP /SL C:\\SETUP\\VESSIX.EXE 123456 0 /sp-  /DIR=\"C:\\a b\"");
}

TEST(AppendEngineCommandTest, QuotesPathsWithSpaces)
{
    TLoaderTable table;
    table.DataOffset = 70000;
    table.FileDataOffset = 71234;
    TBareString command;
    AppendEngineCommand(command, "C:\\My Temp\\INS1A.TMP\\INS1A.TMP", "C:\\下载 文件\\安装 程序.exe", table, "");
    // Paths holding spaces are quoted, and an empty tail still leaves the space after the second
    // offset.
    EXPECT_STREQ(command.Text(),
                 "\"C:\\My Temp\\INS1A.TMP\\INS1A.TMP\" /SL \"C:\\下载 文件\\安装 程序.exe\" 70000 71234 ");
}

} // namespace
