/*
 * Checks how ParseUnattendedSwitches reads the unattended switches from a list of parameters. Each
 * table case gives the parameters with the expected UI level, restart choice, named log file, help
 * request and first error text. The parser passes over the switches the calling program lists as
 * its own, so the same reading serves both the setup engine and the uninstaller. OwnSwitchesTest
 * checks how that list matches a parameter.
 */
#include "UnattendedSwitches.h"

#include <gtest/gtest.h>

namespace {

// /DIR= and /GROUP= end in an equals sign, so any value may follow them; /SL must match whole, in
// any case, as "/Sl" shows.
const TOwnSwitches EngineOwn{{"/SL", "/DIR=", "/GROUP="}};

struct TSwitchCase {
    const char* Name;
    std::vector<std::string> Params;
    TUiLevel Ui;
    TRestartChoice Restart;
    std::string LogFile; // empty: no "/log"
    bool Help;
    // The message for the first invalid parameter; empty when every parameter was read.
    std::string Error;
};

class UnattendedSwitchesTest : public testing::TestWithParam<TSwitchCase> {};

TEST_P(UnattendedSwitchesTest, ReadsTheSwitches)
{
    const TSwitchCase& c = GetParam();
    const TUnattendedSwitches s = ParseUnattendedSwitches(c.Params, EngineOwn);
    EXPECT_EQ(s.Ui, c.Ui);
    // Unattended() holds for Quiet and Passive, the levels other than Full.
    EXPECT_EQ(s.Unattended(), c.Ui != TUiLevel::Full);
    EXPECT_EQ(s.Restart, c.Restart);
    EXPECT_EQ(s.LogNamed, !c.LogFile.empty());
    EXPECT_EQ(s.LogFile, c.LogFile);
    EXPECT_EQ(s.Help, c.Help);
    EXPECT_EQ(s.Error, c.Error);
}

using U = TUiLevel;
using R = TRestartChoice;

// Switches match in any case with either lead, but an own switch needs the lead it is listed with.
// Quiet wins over Passive in either order. An unknown switch is reported while the rest are still
// read, and only the first error is kept. A /log followed by another switch lacks its file, yet
// that switch is still read. Test names come from Name, so each must be letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnattendedSwitchesTest,
    testing::Values(
        TSwitchCase{"none", {}, U::Full, R::Ask, "", false, ""},
        TSwitchCase{
            "engine_switches_left_alone", {"/dir=C:\\Lex", "/GROUP=Kestrum", "/Sl"}, U::Full, R::Ask, "", false, ""},
        TSwitchCase{"quiet_any_case_either_lead", {"-QuIeT"}, U::Quiet, R::Ask, "", false, ""},
        TSwitchCase{"passive", {"/passive"}, U::Passive, R::Ask, "", false, ""},
        TSwitchCase{"quiet_wins_over_passive", {"/quiet", "/passive"}, U::Quiet, R::Ask, "", false, ""},
        TSwitchCase{"passive_then_quiet", {"/passive", "/quiet"}, U::Quiet, R::Ask, "", false, ""},
        TSwitchCase{"norestart", {"/norestart"}, U::Full, R::Never, "", false, ""},
        TSwitchCase{"forcerestart", {"-FORCERESTART"}, U::Full, R::Always, "", false, ""},
        TSwitchCase{"log_with_next_parameter",
                    {"/quiet", "/log", "C:\\logs\\安装.txt", "/DIR=C:\\x"},
                    U::Quiet,
                    R::Ask,
                    "C:\\logs\\安装.txt",
                    false,
                    ""},
        TSwitchCase{"log_with_equals",
                    {"/LOG=C:\\a b\\run.log", "/passive"},
                    U::Passive,
                    R::Ask,
                    "C:\\a b\\run.log",
                    false,
                    ""},
        TSwitchCase{"question_mark", {"/?"}, U::Full, R::Ask, "", true, ""},
        TSwitchCase{"help", {"-Help"}, U::Full, R::Ask, "", true, ""},
        TSwitchCase{"unknown_switch_reported_rest_read",
                    {"/quiet", "/bogus", "/norestart"},
                    U::Quiet,
                    R::Never,
                    "",
                    false,
                    "命令行参数 \"/bogus\" 无效。"},
        TSwitchCase{"a_switch_of_the_engine_needs_its_own_lead",
                    {"-DIR=C:\\x"},
                    U::Full,
                    R::Ask,
                    "",
                    false,
                    "命令行参数 \"-DIR=C:\\x\" 无效。"},
        TSwitchCase{"a_prefix_of_a_switch_is_unknown",
                    {"/quietly"},
                    U::Full,
                    R::Ask,
                    "",
                    false,
                    "命令行参数 \"/quietly\" 无效。"},
        TSwitchCase{"not_a_switch", {"setup.log"}, U::Full, R::Ask, "", false, "命令行参数 \"setup.log\" 无效。"},
        TSwitchCase{
            "only_the_first_error_is_kept", {"/x", "/y"}, U::Full, R::Ask, "", false, "命令行参数 \"/x\" 无效。"},
        TSwitchCase{"log_at_the_end_lacks_its_file",
                    {"/quiet", "/log"},
                    U::Quiet,
                    R::Ask,
                    "",
                    false,
                    "命令行参数 \"/log\" 缺少文件名。"},
        TSwitchCase{"log_followed_by_a_switch_lacks_its_file",
                    {"/log", "/quiet"},
                    U::Quiet,
                    R::Ask,
                    "",
                    false,
                    "命令行参数 \"/log\" 缺少文件名。"},
        TSwitchCase{
            "log_with_empty_value", {"/log="}, U::Full, R::Ask, "", false, "命令行参数 \"/log=\" 缺少文件名。"}),
    [](const testing::TestParamInfo<TSwitchCase>& info) { return std::string(info.param.Name); });

TEST(OwnSwitchesTest, PrefixesEndInEqualsOthersMatchWhole)
{
    EXPECT_TRUE(EngineOwn.Reads("/group=Kestrum Lexmeter"));
    EXPECT_TRUE(EngineOwn.Reads("/DIR="));
    // Without its equals sign, "/DIR" is not one of them, and "/GROUPS=x" differs from "/GROUP="
    // before the sign.
    EXPECT_FALSE(EngineOwn.Reads("/DIR"));
    EXPECT_FALSE(EngineOwn.Reads("/SLX"));
    EXPECT_FALSE(EngineOwn.Reads("/GROUPS=x"));
}

// The uninstaller reads "/quiet" and "/log" with its own switches beside them.
TEST(OwnSwitchesTest, ServeAnotherProgramsSwitches)
{
    const TOwnSwitches uninstallerOwn{{"/LOGFILE="}};
    const TUnattendedSwitches s =
        ParseUnattendedSwitches({"/logfile=C:\\UNINST1.000", "/Quiet", "/log=C:\\u.log"}, uninstallerOwn);
    EXPECT_EQ(s.Ui, TUiLevel::Quiet);
    EXPECT_EQ(s.LogFile, "C:\\u.log");
    EXPECT_EQ(s.Error, "");
}

} // namespace
