/*
 * Checks the pure parts of the run log: UTF-8 encoding of wide text, ASCII-only output from code
 * page 936 text, the time-stamped line format and the default log file name.
 */
#include "RunLog.h"

#include <gtest/gtest.h>

namespace {

struct TUtf8Case {
    const char* Name;
    std::wstring Wide;
    std::string Utf8;
};

class Utf8FromWideTest : public testing::TestWithParam<TUtf8Case> {};

TEST_P(Utf8FromWideTest, EncodesEachCodePoint)
{
    EXPECT_EQ(Utf8FromWide(GetParam().Wide), GetParam().Utf8);
}

// Each case takes its test name from Name. In the surrogate cases, each surrogate without a
// partner becomes the same three bytes that 0xFFFD gives in three_bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8FromWideTest,
    testing::Values(TUtf8Case{"empty", L"", ""}, TUtf8Case{"ascii", L"C:\\Lex a.txt", "C:\\Lex a.txt"},
                    TUtf8Case{"two_bytes", {0x00E9, 0x07FF}, "\xC3\xA9\xDF\xBF"},
                    TUtf8Case{"three_bytes", {0x5B89, 0x88C5, 0xFFFD}, "\xE5\xAE\x89\xE8\xA3\x85\xEF\xBF\xBD"},
                    TUtf8Case{"surrogate_pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
                    TUtf8Case{"lone_high_surrogate",
                              {0xD83D, L'a'},
                              "\xEF\xBF\xBD"
                              "a"},
                    TUtf8Case{"lone_low_surrogate", {0xDE00}, "\xEF\xBF\xBD"},
                    TUtf8Case{"high_surrogate_at_end", {L'a', 0xDBFF}, "a\xEF\xBF\xBD"}),
    [](const testing::TestParamInfo<TUtf8Case>& info) { return std::string(info.param.Name); });

TEST(Utf8FromWideCharTest, FourBytesWhereWideCharactersHoldThem)
{
    // Where wchar_t is two bytes, one unit cannot hold a code point above 0xFFFF, so this test
    // applies only to four-byte wchar_t.
    if (sizeof(wchar_t) < 4)
        GTEST_SKIP() << "wchar_t holds UTF-16 here";
    EXPECT_EQ(Utf8FromWide(std::wstring(1, static_cast<wchar_t>(0x1F600))), "\xF0\x9F\x98\x80");
    // Values above 0x10FFFF become the replacement sequence.
    EXPECT_EQ(Utf8FromWide(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
}

TEST(Utf8FromAsciiOf936Test, KeepsAsciiAndMarksEachOtherCharacterOnce)
{
    // "安装" is two two-byte characters; 0x80 is no lead byte.
    EXPECT_EQ(Utf8FromAsciiOf936("C:\\安装\x80z"), "C:\\\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz");
    // A lead byte that ends the text stands alone.
    EXPECT_EQ(Utf8FromAsciiOf936("a\xB0"), "a\xEF\xBF\xBD");
}

TEST(RunLogLineTest, PutsTheTimeBeforeTheTextOnOneLine)
{
    // The fields are, in order, year, month, day, hour, minute, second and millisecond,
    // zero-padded in the output to 2026-03-09 07:05:04.021.
    const TLogTime t{2026, 3, 9, 7, 5, 4, 21};
    EXPECT_EQ(RunLogLine(t, "Setup started"), "2026-03-09 07:05:04.021 Setup started\r\n");
    // Each CR, LF or CR LF in the text becomes one space, a trailing one included. The line then
    // ends with a single CR LF.
    EXPECT_EQ(RunLogLine(t, "Error 5: Access is denied.\r\n"),
              "2026-03-09 07:05:04.021 Error 5: Access is denied. \r\n");
    EXPECT_EQ(RunLogLine(t, "a\nb\rc\r\nd"), "2026-03-09 07:05:04.021 a b c d\r\n");
    // Empty text still keeps the space that follows the time.
    EXPECT_EQ(RunLogLine({1999, 12, 31, 23, 59, 59, 999}, ""), "1999-12-31 23:59:59.999 \r\n");
}

TEST(DefaultRunLogNameTest, NamesTheProductAndTheRun)
{
    EXPECT_EQ(DefaultRunLogName("Lexigage", "安装"), "Lexigage 安装.log");
    EXPECT_EQ(DefaultRunLogName("A/B:C*?\"<>|\\D\t", "卸载"), "A_B_C_______D_ 卸载.log");
    // "誠" is D5 5C: its trail byte is no backslash.
    EXPECT_EQ(DefaultRunLogName("\xD5\x5C", "x"), "\xD5\x5C x.log");
}

} // namespace
