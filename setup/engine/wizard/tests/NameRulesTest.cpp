/*
 * Table-driven tests of the wizard's name rules, each comparing both the returned text and the
 * exact error message. CheckFolderText and CheckGroupText take the typed text and a system major
 * version and return a TNameCheck with the text as shown and an optional message.
 * CheckFolderCodePage chooses between the typed text, a short name or a refusal.
 * ProposedGroupName's result is fed back into CheckGroupText. The remaining tests pin small
 * helpers with worked numbers: spaced character lists, megabyte figures, name substitution and
 * 64-bit free-space arithmetic.
 */
#include "NameRules.h"

#include <gtest/gtest.h>

namespace {

// Messages are compared byte for byte, so rewording any of these texts breaks every case that
// expects it.
const std::string Unc = "安装程序不能安装到一个UNC 路径。如果您要安装到网络上，您必须映射一个驱动器。";
const std::string NotFull = "您必须输入一个完整的路径信息，例如：\r\nC:\\Kestrum\\QRN";
// The cases pair BadCharsOld, which also forbids comma, parentheses and brackets, with Major 3;
// Majors 4 and 5 get BadCharsNew.
const std::string BadCharsOld = "路径名称不能包括如下字符： \r\n\r\n/ : * ? \" < > | , ( ) [ ]";
const std::string BadCharsNew = "路径名称不能包括如下字符： \r\n\r\n/ : * ? \" < > |";
const std::string Missing = "您选择的路径不存在，请重新选择路径。";

// Name becomes the test's name suffix. Text and Major are the input, Shown the expected returned
// text and Error the expected message, or none.
struct TFolderCase {
    const char* Name;
    std::string Text;
    int Major;
    std::string Shown;
    std::optional<std::string> Error;
};

class FolderRulesTest : public testing::TestWithParam<TFolderCase> {};

// Both fields are checked even when an error is expected, so a refused folder must still come back
// trimmed.
TEST_P(FolderRulesTest, Checks)
{
    const TNameCheck check = CheckFolderText(GetParam().Text, GetParam().Major);
    EXPECT_EQ(check.Text, GetParam().Shown);
    EXPECT_EQ(check.Error, GetParam().Error);
}

// The "good" case shows surrounding spaces trimmed and the final backslash kept. In
// "double_backslash_inside" a doubled backslash after a drive still gets Unc. In "not_a_letter" a
// non-letter drive passes the shape check and ends at Missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderRulesTest,
    testing::Values(TFolderCase{"good", "  C:\\Kestrum\\Lexmeter\\ ", 4, "C:\\Kestrum\\Lexmeter\\", std::nullopt},
                    TFolderCase{"unc", "\\\\server\\share\\x", 4, "\\\\server\\share\\x", Unc},
                    TFolderCase{"double_backslash_inside", "C:\\a\\\\b", 4, "C:\\a\\\\b", Unc},
                    TFolderCase{"root_only", "C:\\", 4, "C:\\", NotFull},
                    TFolderCase{"relative", "Kestrum\\x", 4, "Kestrum\\x", NotFull},
                    TFolderCase{"no_backslash", "C:Kestrum", 4, "C:Kestrum", NotFull},
                    TFolderCase{"parenthesis_nt351", "C:\\App (x)", 3, "C:\\App (x)", BadCharsOld},
                    TFolderCase{"parenthesis_win95", "C:\\App (x)", 4, "C:\\App (x)", std::nullopt},
                    TFolderCase{"comma_nt351", "C:\\a,b", 3, "C:\\a,b", BadCharsOld},
                    TFolderCase{"colon", "C:\\a:b", 4, "C:\\a:b", BadCharsNew},
                    TFolderCase{"star", "C:\\a*", 5, "C:\\a*", BadCharsNew},
                    TFolderCase{"not_a_letter", "1:\\Apps", 4, "1:\\Apps", Missing},
                    TFolderCase{"lower_case_letter", "d:\\Apps", 4, "d:\\Apps", std::nullopt},
                    // 誠 ends in the byte 0x5C; followed by a backslash that is no UNC
                    // path, and the second byte is no character of its own.
                    TFolderCase{"gbk_then_backslash", "C:\\誠\\淺", 4, "C:\\誠\\淺", std::nullopt},
                    // Second bytes 0x7C (|) and 0x5B ([) are not forbidden characters.
                    TFolderCase{"gbk_second_bytes", "C:\\\x81|\x81[", 3, "C:\\\x81|\x81[", std::nullopt}),
    [](const testing::TestParamInfo<TFolderCase>& info) { return std::string(info.param.Name); });

// Exact says whether the typed text survives code page 936 unchanged, and ShortName is the short
// name on offer. Kept is the expected text, with the marker "typed" meaning the typed input
// itself. Refused says whether the refusal message is expected.
struct TCodePageCase {
    const char* Name;
    bool Exact;
    std::optional<std::string> ShortName;
    std::string Kept;
    bool Refused;
};

class FolderCodePageTest : public testing::TestWithParam<TCodePageCase> {};

// "C:\\??d?" is how code page 936 shows C:\Łódź; its short name is C:\DZ~1.
TEST_P(FolderCodePageTest, KeepsTheNameOrItsShortNameOrRefuses)
{
    const TCodePageCase& c = GetParam();
    const std::string typed = c.Exact ? "C:\\洛兹" : "C:\\??d?";
    const TNameCheck check = CheckFolderCodePage(typed, c.Exact, c.ShortName);
    // Resolves the "typed" marker to whichever input was chosen for this case.
    EXPECT_EQ(check.Text, c.Kept == "typed" ? typed : c.Kept);
    if (c.Refused)
        EXPECT_EQ(check.Error, "路径名称中有安装程序不能使用的字符。\r\n\r\n请选择只含中文、英文字母和数字的路径。");
    else
        EXPECT_EQ(check.Error, std::nullopt);
}

// An exact text is kept even when a short name exists. An inexact one is replaced by its short
// name or, lacking one, refused, while the returned text stays the lossy typed form.
INSTANTIATE_TEST_SUITE_P(Cases, FolderCodePageTest,
                         testing::Values(TCodePageCase{"fits", true, std::nullopt, "typed", false},
                                         TCodePageCase{"fits_with_short_name", true, "C:\\D8D3~1", "typed", false},
                                         TCodePageCase{"short_name", false, "C:\\DZ~1", "C:\\DZ~1", false},
                                         TCodePageCase{"no_short_name", false, std::nullopt, "typed", true}),
                         [](const testing::TestParamInfo<TCodePageCase>& info) {
                             return std::string(info.param.Name);
                         });

const std::string GroupEmpty = "您需要输入一个程序组名";
const std::string GroupBadNew = "组名不能包括如下字符：\r\n\r\n/ : * ? \" < > | ,";
const std::string GroupBadOld = "组名不能包括如下字符：\r\n\r\n\\ / : * ? \" < > | ,";
const std::string GroupDots = "组名不能包括 \".\" 或者 \"..\" 这样的组名部分。";
const std::string GroupLong = "组名不能超过 63 个字符。";

// Same shape as TFolderCase: input text and major version in, expected shown text and message out.
struct TGroupCase {
    const char* Name;
    std::string Text;
    int Major;
    std::string Shown;
    std::optional<std::string> Error;
};

class GroupRulesTest : public testing::TestWithParam<TGroupCase> {};

TEST_P(GroupRulesTest, Checks)
{
    const TNameCheck check = CheckGroupText(GetParam().Text, GetParam().Major);
    EXPECT_EQ(check.Text, GetParam().Shown);
    EXPECT_EQ(check.Error, GetParam().Error);
}

// Trimming drops spaces, removes leading and trailing backslashes and collapses runs to one; text
// left empty gets GroupEmpty. Under Major 3 a backslash is refused (GroupBadOld lists it). A part
// that is exactly "." or ".." is refused, but dots inside a part are not. 63 bytes pass and 64
// fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupRulesTest,
    testing::Values(
        TGroupCase{"plain", " Kestrum ", 4, "Kestrum", std::nullopt},
        TGroupCase{"normalised", "\\\\Kestrum\\\\\\Lexmeter\\\\", 4, "Kestrum\\Lexmeter", std::nullopt},
        TGroupCase{"empty", "  ", 4, "", GroupEmpty}, TGroupCase{"only_backslashes", "\\\\\\", 4, "", GroupEmpty},
        TGroupCase{"subfolder_nt351", "Kestrum\\Lexmeter", 3, "Kestrum\\Lexmeter", GroupBadOld},
        TGroupCase{"comma", "a,b", 4, "a,b", GroupBadNew}, TGroupCase{"dot", "Kestrum\\.", 4, "Kestrum\\.", GroupDots},
        TGroupCase{"dot_dot", "..\\..\\Startup", 4, "..\\..\\Startup", GroupDots},
        TGroupCase{"dot_dot_alone", "..", 3, "..", GroupDots},
        TGroupCase{"dots_in_a_name", "a..b\\.c", 4, "a..b\\.c", std::nullopt},
        TGroupCase{"exactly_63", std::string(63, 'g'), 4, std::string(63, 'g'), std::nullopt},
        TGroupCase{"over_63", std::string(64, 'g'), 4, std::string(64, 'g'), GroupLong},
        // The second byte of 誠 is no separator, not collapsed and not removed.
        TGroupCase{"gbk_end", "誠\\", 4, "誠", std::nullopt}, TGroupCase{"gbk_nt351", "淺", 3, "淺", std::nullopt},
        TGroupCase{"gbk_then_backslashes", "誠\\\\淺", 4, "誠\\淺", std::nullopt}),
    [](const testing::TestParamInfo<TGroupCase>& info) { return std::string(info.param.Name); });

// Default is the proposed group name before adjustment; Proposal is the expected result for Major.
struct TProposalCase {
    const char* Name;
    std::string Default;
    int Major;
    std::string Proposal;
};

class GroupProposalTest : public testing::TestWithParam<TProposalCase> {};

// Whatever the default, the proposal passes the group check of its system.
TEST_P(GroupProposalTest, PassesTheGroupCheck)
{
    const std::string proposal = ProposedGroupName(GetParam().Default, GetParam().Major);
    EXPECT_EQ(proposal, GetParam().Proposal);
    // Round trip: whatever ProposedGroupName returns must be accepted by the group check for the
    // same major version.
    EXPECT_EQ(CheckGroupText(proposal, GetParam().Major).Error, std::nullopt);
}

// Under Major 4 the default is kept. Under Major 3 its backslash-separated parts are joined by
// single spaces and empty parts dropped, so no backslash reaches a check that forbids it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupProposalTest,
    testing::Values(TProposalCase{"start_menu_keeps_subfolders", "Kestrum\\Lexmeter", 4, "Kestrum\\Lexmeter"},
                    TProposalCase{"progman_joins_parts", "Kestrum\\Lexmeter", 3, "Kestrum Lexmeter"},
                    TProposalCase{"progman_drops_empty_parts", "\\Kestrum\\\\Lexmeter\\", 3, "Kestrum Lexmeter"},
                    TProposalCase{"progman_plain", "Lexigage", 3, "Lexigage"},
                    // The second byte of 誠 and 淺 is no separator.
                    TProposalCase{"progman_gbk", "誠\\淺", 3, "誠 淺"}),
    [](const testing::TestParamInfo<TProposalCase>& info) { return std::string(info.param.Name); });

// One space goes between characters and existing spaces are dropped, so " a  b " gives "a b". A
// two-byte character stays whole.
TEST(NameRules, SpacedList)
{
    EXPECT_EQ(SpacedList("/:*"), "/ : *");
    EXPECT_EQ(SpacedList(" a  b "), "a b");
    EXPECT_EQ(SpacedList(""), "");
    EXPECT_EQ(SpacedList("誠a"), "誠 a");
}

// Bytes are rounded up to the next tenth of 1048576. A tenth is 104857.6 bytes, so 104857 gives
// 0.1 and 104858 gives 0.2. A single byte over 1 MB gives 1.1.
TEST(NameRules, MegabytesRoundUpToATenth)
{
    EXPECT_EQ(MegabytesText(0), "0.0");
    EXPECT_EQ(MegabytesText(1), "0.1");
    EXPECT_EQ(MegabytesText(1048575), "1.0");
    EXPECT_EQ(MegabytesText(1048576), "1.0");
    EXPECT_EQ(MegabytesText(1048577), "1.1");
    EXPECT_EQ(MegabytesText(104857), "0.1");
    EXPECT_EQ(MegabytesText(104858), "0.2");
    // Beyond 4 GB: 5 GB is 5120 MB.
    EXPECT_EQ(MegabytesText(5ull << 30), "5120.0");
}

// [name] takes the first text, [name/ver] the second, and [mb] the last argument in bytes, so 1
// byte shows as 0.1.
TEST(NameRules, SubstituteSetupNames)
{
    EXPECT_EQ(SubstituteSetupNames("[name] [name/ver] [mb] MB", "Lexigage V1.02", "1.02版", 1),
              "Lexigage V1.02 1.02版 0.1 MB");
    // Replaced one after the other: a title holding "[mb]" gets the size.
    EXPECT_EQ(SubstituteSetupNames("[name]", "[mb]", "", 1), "0.1");
}

// 512 × 8 × 20000000 is 81920000000, more than 32 bits hold, so the product must be formed in 64
// bits.
TEST(NameRules, FreeBytesIn64Bits)
{
    // 82 GB free: 512-byte sectors, 8 per cluster, 20 million clusters.
    EXPECT_EQ(FreeBytesOf(512, 8, 20000000), 81920000000ull);
}

} // namespace
