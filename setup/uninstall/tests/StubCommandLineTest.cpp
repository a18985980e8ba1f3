/*
 * Checks how the stub reads and builds command lines. ReadStubParams takes a case-insensitive /U,
 * then the program and the log, and passes whatever follows through as typed, provided it is
 * switches. AppendUninstallerCommand writes program and log back, quoting only paths with blanks,
 * and then adds the switches.
 */
#include "StubCommandLine.h"

#include "UninstText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StubCommandLineTest, TakesTheSwitchTheProgramTheLogAndTheUninstallersSwitches)
{
    struct TCase {
        const char* Tail;
        bool Taken;
        const char* Switches;
    };
    // Refused: a missing log, a non-switch word after the log (even with a switch behind it),
    // '-u', '/UU' and an empty tail. A trailing blank or a doubled blank before the switches
    // leaves no trace in Switches.
    const TCase cases[] = {
        {"/U C:\\K\\UNINST0.000 C:\\K\\UNINST1.000", true, ""},
        {"/u \"C:\\Program Files\\K\\UNINST0.000\" \"C:\\Program Files\\K\\UNINST1.000\"", true, ""},
        {"/U C:\\K\\UNINST0.000 C:\\K\\UNINST1.000 /quiet", true, "/quiet"},
        {"/U C:\\K\\UNINST0.000 C:\\K\\UNINST1.000  -QUIET /log \"C:\\My Logs\\u.txt\"", true,
         "-QUIET /log \"C:\\My Logs\\u.txt\""},
        {"/U C:\\K\\UNINST0.000 C:\\K\\UNINST1.000 ", true, ""},
        {"/U C:\\K\\UNINST0.000", false, ""},
        {"/U C:\\K\\UNINST0.000 C:\\K\\UNINST1.000 x", false, ""},
        {"/U C:\\K\\UNINST0.000 C:\\K\\UNINST1.000 x /quiet", false, ""},
        {"-u C:\\K\\UNINST0.000 C:\\K\\UNINST1.000", false, ""},
        {"/UU C:\\K\\UNINST0.000 C:\\K\\UNINST1.000", false, ""},
        {"", false, ""},
    };
    for (const TCase& c : cases) {
        TStubParams params;
        EXPECT_EQ(ReadStubParams(c.Tail, params), c.Taken) << c.Tail;
        if (c.Taken)
            EXPECT_STREQ(params.Switches, c.Switches) << c.Tail;
    }
    // Case 1 again, to see that the quotes around both paths are dropped.
    TStubParams params;
    ASSERT_TRUE(ReadStubParams(cases[1].Tail, params));
    EXPECT_STREQ(params.Program.Text(), "C:\\Program Files\\K\\UNINST0.000");
    EXPECT_STREQ(params.Log.Text(), "C:\\Program Files\\K\\UNINST1.000");
}

TEST(StubCommandLineTest, QuotesPathsWithBlanks)
{
    TBareString plain;
    AppendUninstallerCommand(plain, "C:\\TEMP\\UN-1.TMP\\UN-1.TMP", "C:\\App\\UNINST1.000", "");
    EXPECT_STREQ(plain.Text(), "C:\\TEMP\\UN-1.TMP\\UN-1.TMP C:\\App\\UNINST1.000");
    TBareString quoted;
    AppendUninstallerCommand(quoted, "C:\\My Temp\\UN-1.TMP\\UN-1.TMP", "C:\\Program Files\\K\\UNINST1.000", "");
    EXPECT_STREQ(quoted.Text(), "\"C:\\My Temp\\UN-1.TMP\\UN-1.TMP\" \"C:\\Program Files\\K\\UNINST1.000\"");
    TBareString withSwitches;
    AppendUninstallerCommand(withSwitches, "C:\\T\\UN-1.TMP", "C:\\App\\UNINST1.000", "/quiet /log \"C:\\A B\\u.txt\"");
    EXPECT_STREQ(withSwitches.Text(), "C:\\T\\UN-1.TMP C:\\App\\UNINST1.000 /quiet /log \"C:\\A B\\u.txt\"");
}

TEST(StubCommandLineTest, FailsWithTheUninstallersOwnFailedCode)
{
    // A failing stub thus exits with the same code as a failed uninstaller, so one code covers
    // both.
    EXPECT_EQ(StubFailedExitCode, static_cast<uint32_t>(ueFailed));
}

} // namespace
