/*
 * Tests ParseStartupSwitches and ParseDecimal. A table of command lines checks loader mode, the
 * source folder, both offsets and the "/DIR=" and "/GROUP=" values. Separate tests cover the group
 * cut at double-byte characters, bad offsets, the unattended switches left over, and the 32-bit
 * number limits.
 */
#include "StartupSwitches.h"
#include "Error.h"

#include <gtest/gtest.h>

namespace {

struct TSwitchCase {
    const char* Name;
    std::vector<std::string> Params;
    bool StartedByLoader;
    std::string SourceDir;
    std::int32_t DataOffset;
    std::int32_t FileDataOffset;
    std::string InitialDir;
    std::string InitialGroup;
};

class StartupSwitchesTest : public testing::TestWithParam<TSwitchCase> {};

TEST_P(StartupSwitchesTest, ReadsTheCommandLine)
{
    const TSwitchCase& c = GetParam();
    const TStartupSwitches s = ParseStartupSwitches(c.Params);
    EXPECT_EQ(s.StartedByLoader, c.StartedByLoader);
    // In loader mode the loader's path is the parameter after "/SL"; otherwise it stays empty.
    EXPECT_EQ(s.LoaderFile, c.StartedByLoader ? c.Params[2] : std::string());
    EXPECT_EQ(s.SourceDir, c.SourceDir);
    EXPECT_EQ(s.DataOffset, c.DataOffset);
    EXPECT_EQ(s.FileDataOffset, c.FileDataOffset);
    EXPECT_EQ(s.InitialDir, c.InitialDir);
    EXPECT_EQ(s.InitialGroup, c.InitialGroup);
}

const std::string Engine = "C:\\TEMP\\is-1\\setup.exe";
const std::string Loader = "D:\\Downloads\\vessix.exe";

// Without "/SL" the source folder is the engine's own, else the loader's. A root keeps its
// backslash. "/SL" must be upper case, while "/DIR=" and "/GROUP=" match in any case.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupSwitchesTest,
    testing::Values(
        TSwitchCase{"beside_setup0", {Engine}, false, "C:\\TEMP\\is-1", 0, 0, "", ""},
        TSwitchCase{
            "loader_four_params", {Engine, "/SL", Loader, "1000", "2000"}, true, "D:\\Downloads", 1000, 2000, "", ""},
        TSwitchCase{"loader_then_switches",
                    {Engine, "/SL", Loader, "0", "0", "/dir=D:\\Apps", "/GROUP=Tools"},
                    true,
                    "D:\\Downloads",
                    0,
                    0,
                    "D:\\Apps",
                    "Tools"},
        // Three parameters after "/SL": not loader mode; they are no switches.
        TSwitchCase{"three_after_sl", {Engine, "/SL", Loader, "0"}, false, "C:\\TEMP\\is-1", 0, 0, "", ""},
        TSwitchCase{"lower_case_sl", {Engine, "/sl", Loader, "0", "0"}, false, "C:\\TEMP\\is-1", 0, 0, "", ""},
        TSwitchCase{"dir_any_case", {Engine, "/DiR=D:\\Apps"}, false, "C:\\TEMP\\is-1", 0, 0, "D:\\Apps", ""},
        TSwitchCase{"last_wins",
                    {Engine, "/GROUP=One", "/group=Two", "/DIR=a", "/DIR=b"},
                    false,
                    "C:\\TEMP\\is-1",
                    0,
                    0,
                    "b",
                    "Two"},
        TSwitchCase{"others_ignored", {Engine, "/DIRX", "/GROUP", "x", "/DIR="}, false, "C:\\TEMP\\is-1", 0, 0, "", ""},
        TSwitchCase{"root_keeps_backslash", {"C:\\setup.exe"}, false, "C:\\", 0, 0, "", ""},
        TSwitchCase{"gbk_folder", {"C:\\誠\\setup.exe"}, false, "C:\\誠", 0, 0, "", ""},
        // A group beyond the 63-byte field is cut there, never inside a
        // double-byte character: 31 of them are 62 bytes, a 32nd would be 64.
        TSwitchCase{"group_cut_to_field",
                    {Engine, "/GROUP=a" + std::string(70, 'b')},
                    false,
                    "C:\\TEMP\\is-1",
                    0,
                    0,
                    "",
                    "a" + std::string(62, 'b')}),
    [](const testing::TestParamInfo<TSwitchCase>& info) { return std::string(info.param.Name); });

TEST(StartupSwitches, GroupCutNeverSplitsACharacter)
{
    // 32 two-byte characters: 64 bytes; the cut keeps 31 (62 bytes).
    std::string group;
    for (int i = 0; i < 32; ++i)
        group += "誠";
    const TStartupSwitches s = ParseStartupSwitches({Engine, "/GROUP=" + group});
    EXPECT_EQ(s.InitialGroup, group.substr(0, 62));
}

TEST(StartupSwitches, OffsetsThatAreNoNumbersRaiseTheConversionError)
{
    // Each string fails in a different way: trailing letters, empty, a sign alone, past 32 bits,
    // and a hex prefix.
    for (const char* bad : {"12a", "", "-", "99999999999", "0x10"}) {
        try {
            // The bad value is the first offset; reaching the next line means nothing was raised.
            ParseStartupSwitches({Engine, "/SL", Loader, bad, "0", "x"});
            ADD_FAILURE() << bad;
        } catch (const EError& e) {
            // The message quotes the offending text exactly, an empty one as ''.
            EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
}

// The loader's positional parameters and the engine's own switches are no
// unattended switches; what is left is.
TEST(StartupSwitches, ReadsTheUnattendedSwitchesBesideItsOwn)
{
    // "/SP-" and the dash form "-quiet" are accepted without an error, and "/log" takes the next
    // parameter as its file.
    const TStartupSwitches fromLoader = ParseStartupSwitches(
        {Engine, "/SL", Loader, "10", "20", "/SP-", "/DIR=D:\\Apps", "-quiet", "/GROUP=Tools", "/log", "D:\\a.log"});
    EXPECT_EQ(fromLoader.InitialDir, "D:\\Apps");
    EXPECT_EQ(fromLoader.Unattended.Ui, TUiLevel::Quiet);
    EXPECT_EQ(fromLoader.Unattended.LogFile, "D:\\a.log");
    EXPECT_EQ(fromLoader.Unattended.Error, "");

    // Without loader mode "/DIRX" is no engine switch, so it lands in the unattended parse and
    // sets its error, while "/passive" before it still counts.
    const TStartupSwitches beside = ParseStartupSwitches({Engine, "/passive", "/DIRX"});
    EXPECT_EQ(beside.Unattended.Ui, TUiLevel::Passive);
    EXPECT_EQ(beside.Unattended.Error, "命令行参数 \"/DIRX\" 无效。");
}

TEST(StartupSwitches, DecimalNumbers)
{
    EXPECT_EQ(ParseDecimal("2147483647"), 2147483647);
    // Written this way so the expected value is the lowest int rather than the negation of a wider
    // literal.
    EXPECT_EQ(ParseDecimal("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(ParseDecimal("+12"), 12);
    // One past the maximum raises rather than wrapping.
    EXPECT_THROW(ParseDecimal("2147483648"), EError);
}

} // namespace
