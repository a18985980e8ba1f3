/*
 * Tests ExpandConstants, which replaces brace constants with folders taken from a TConstantValues,
 * together with its helpers NamesAbsentDataFolder, LiesInside and ConstantValuesOf. A table of
 * cases fixes the brace rules: names are case-sensitive, unknown names are kept as written,
 * expansion makes only one pass, and double-byte characters are read as one. Further tests fix
 * which missing folders raise the internal error.
 */
#include "Constants.h"
#include "Error.h"

#include <gtest/gtest.h>

namespace {

// These are the base values every table case uses unless it brings its own; the two shell-folder
// arrays differ in their first four entries, so each result shows which array a constant reads.
TConstantValues Values()
{
    TConstantValues v;
    v.SourceDir = "D:\\Setup";
    v.TmpDir = "C:\\TEMP\\is-ABCDE.tmp";
    v.AppDir = "C:\\Kestrum\\Lexmeter";
    v.WinDir = "C:\\WINDOWS";
    v.SysDir = "C:\\WINDOWS\\SYSTEM";
    v.SystemDrive = "C:";
    v.ProgramFilesDir = "C:\\Program Files";
    v.CommonFilesDir = "C:\\Program Files\\Common Files";
    v.GroupName = "Kestrum\\Lexmeter";
    v.UserShellFolders = {"C:\\U\\Desktop", "C:\\U\\Start", "C:\\U\\Programs", "C:\\U\\Startup", "C:\\U\\SendTo"};
    v.PreferredShellFolders = {"C:\\A\\Desktop", "C:\\A\\Start", "C:\\A\\Programs", "C:\\A\\Startup", "C:\\U\\SendTo"};
    v.CommonAppDataDir = "C:\\ProgramData";
    return v;
}

struct TExpandCase {
    const char* Name;
    std::string Text;
    std::string Expected;
    // Defaults to the base values, so most cases give only a name, a text and a result.
    TConstantValues Values = ::Values();
};

// Returns a copy of the base values with one change, for cases that need a single field to differ.
TConstantValues With(void (*change)(TConstantValues&))
{
    TConstantValues v = Values();
    change(v);
    return v;
}

class ExpandConstantsTest : public testing::TestWithParam<TExpandCase> {};

TEST_P(ExpandConstantsTest, Expands)
{
    EXPECT_EQ(ExpandConstants(GetParam().Text, GetParam().Values), GetParam().Expected);
}

// In the table, a brace inside a name restarts the constant at that brace and keeps what came
// before it, so {{app} gives { followed by the folder; {group} is PreferredShellFolders[2], a
// backslash and GroupName; a value ending in a backslash drops the one that follows it, but only
// once.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandConstantsTest,
    testing::Values(
        TExpandCase{"plain", "readme.txt", "readme.txt"},
        TExpandCase{"every_directory", "{src}|{tmp}|{app}|{win}|{sys}|{sd}|{pf}|{cf}",
                    "D:\\Setup|C:\\TEMP\\is-ABCDE.tmp|C:\\Kestrum\\Lexmeter|C:\\WINDOWS|C:\\WINDOWS\\SYSTEM|C:|"
                    "C:\\Program Files|C:\\Program Files\\Common Files"},
        TExpandCase{"group", "{group}\\Readme", "C:\\A\\Programs\\Kestrum\\Lexmeter\\Readme"},
        TExpandCase{"user_folders", "{userdesktop};{userstartmenu};{userprograms};{userstartup};{usersendto}",
                    "C:\\U\\Desktop;C:\\U\\Start;C:\\U\\Programs;C:\\U\\Startup;C:\\U\\SendTo"},
        TExpandCase{"common_folders", "{commondesktop};{commonstartmenu};{commonprograms};{commonstartup}",
                    "C:\\A\\Desktop;C:\\A\\Start;C:\\A\\Programs;C:\\A\\Startup"},
        TExpandCase{"double_open_brace", "{{app}", "{C:\\Kestrum\\Lexmeter"},
        TExpandCase{"no_closing_brace", "{app", "{app"}, TExpandCase{"lone_closing_brace", "a}b", "a}b"},
        TExpandCase{"unknown_and_case", "{APP}{foo}{}", "{APP}{foo}{}"},
        TExpandCase{"unknown_then_known", "{x}{app}", "{x}C:\\Kestrum\\Lexmeter"},
        TExpandCase{"open_brace_inside_name", "{ap{app}}", "{apC:\\Kestrum\\Lexmeter}"},
        TExpandCase{"root_backslash_once", "{app}\\readme.txt", "C:\\readme.txt",
                    With([](TConstantValues& v) { v.AppDir = "C:\\"; })},
        TExpandCase{"only_one_backslash_dropped", "{app}\\\\x", "C:\\\\x",
                    With([](TConstantValues& v) { v.AppDir = "C:\\"; })},
        TExpandCase{"value_not_expanded_again", "{app}\\x", "{tmp}\\x",
                    With([](TConstantValues& v) { v.AppDir = "{tmp}"; })},
        TExpandCase{"empty_directory_is_empty", "[{app}]", "[]", With([](TConstantValues& v) { v.AppDir = ""; })},
        // 誠 is D5 5C: its second byte is no backslash, so the one behind the
        // value stays.
        TExpandCase{"gbk_value_end", "{app}\\a", "C:\\誠\\a", With([](TConstantValues& v) { v.AppDir = "C:\\誠"; })},
        TExpandCase{"gbk_group", "{group}\\a", "C:\\A\\Programs\\淺\\a",
                    With([](TConstantValues& v) { v.GroupName = "淺"; })},
        // A brace as the second byte of a double-byte character (D5 7B)
        // opens nothing.
        TExpandCase{"gbk_brace_byte", "\xD5{app}", "\xD5{app}"},
        TExpandCase{"gbk_brace_byte_then_constant", "\xD5{{app}", "\xD5{C:\\Kestrum\\Lexmeter"}),
    [](const testing::TestParamInfo<TExpandCase>& info) { return std::string(info.param.Name); });

// With both shell-folder lists emptied and no data folder, every constant that needs one of them
// raises EError, even when other text comes before it.
TEST(ExpandConstants, MissingFoldersAreInternalErrors)
{
    TConstantValues old = Values();
    old.UserShellFolders = {};
    old.PreferredShellFolders = {};
    old.CommonAppDataDir = "";
    for (const char* text : {"{group}\\x", "{userdesktop}", "{usersendto}", "{commonprograms}", "a{commonstartup}",
                             "{commonappdata}\\Kestrum"}) {
        try {
            // Reaching the next line means no exception was raised.
            ExpandConstants(text, old);
            ADD_FAILURE() << text;
        } catch (const EError& e) {
            EXPECT_STREQ(e.what(), "Internal error C100") << text;
        }
    }
    // Unknown names and lone braces are still fine there.
    EXPECT_EQ(ExpandConstants("{commonsendto}{app", old), "{commonsendto}{app");
}

// ConstantValuesOf passes the state's CommonAppDataDir through unchanged.
TEST(ExpandConstants, TheSharedDataFolder)
{
    EXPECT_EQ(ExpandConstants("{commonappdata}\\Kestrum\\Lexmeter", Values()), "C:\\ProgramData\\Kestrum\\Lexmeter");
    TSetupState state;
    state.CommonAppDataDir = "C:\\ProgramData";
    EXPECT_EQ(ExpandConstants("{commonappdata}", ConstantValuesOf(state, "A", "N")), "C:\\ProgramData");
}

// The result is true only when the data folder is empty and the text holds the exact constant as
// expansion would read it: {{commonappdata} counts, while a lead byte before the brace does not.
TEST(NamesAbsentDataFolder, OnlyWhereTheSystemHasNoneAndTheTextUsesIt)
{
    TConstantValues without = Values();
    without.CommonAppDataDir = "";
    struct TCase {
        std::string Text;
        bool Absent;
    };
    const TCase cases[] = {
        {"{commonappdata}\\Kestrum\\Lexmeter", true},
        {"x{commonappdata}", true},
        {"{{commonappdata}", true},
        {"{app}\\phb.txt", false},
        {"{commonappdata", false},
        {"{commonappdatax}", false},
        {"{COMMONAPPDATA}", false},
        // 7B after D5 is the second byte of one character, no brace.
        {"\xD5{commonappdata}", false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(NamesAbsentDataFolder(c.Text, without), c.Absent) << c.Text;
        // With the folder present, no text names it as absent.
        EXPECT_FALSE(NamesAbsentDataFolder(c.Text, Values())) << c.Text;
    }
}

// The path must lie strictly inside: the folder itself does not count, a trailing backslash on the
// folder is optional, the match must end at a separator, and an empty folder holds nothing.
TEST(LiesInside, TakesWholeFolderNamesOnly)
{
    struct TCase {
        std::string Path;
        std::string Folder;
        bool Inside;
    };
    const TCase cases[] = {
        {"C:\\ProgramData\\Kestrum", "C:\\ProgramData", true},
        {"C:\\ProgramData\\Kestrum", "C:\\ProgramData\\", true},
        {"C:\\ProgramData", "C:\\ProgramData", false},
        {"C:\\ProgramDataX\\Kestrum", "C:\\ProgramData", false},
        {"C:\\Kestrum", "C:\\", true},
        {"C:\\Kestrum", "", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LiesInside(c.Path, c.Folder), c.Inside) << c.Path << " in " << c.Folder;
}

TEST(ExpandConstants, ValuesOfTheSetupState)
{
    TSetupState state;
    state.SourceDir = "S";
    state.TmpDir = "T";
    state.WinDir = "W";
    state.SysDir = "Y";
    state.SystemDrive = "D:";
    state.ProgramFilesDir = "P";
    state.CommonFilesDir = "C";
    state.PreferredShellFolders[2] = "G";
    // {app} takes "A" and GroupName takes "N", so {group} gives G\N and the whole string becomes
    // STAWYD:PCG\N.
    EXPECT_EQ(ExpandConstants("{src}{tmp}{app}{win}{sys}{sd}{pf}{cf}{group}", ConstantValuesOf(state, "A", "N")),
              "STAWYD:PCG\\N");
}

} // namespace
