/*
 * Tests FormatText, which fills %s and %d in order from a list of mixed text and number arguments
 * and throws EError on any mismatch. It also tests the HexValueText and ZeroPaddedText number
 * writers, measured against snprintf.
 */
#include "FormatText.h"
#include "Error.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

TEST(FormatText, FillsPlaceholdersInOrder)
{
    EXPECT_EQ(FormatText("现在正要安装 %s，是否继续?", {"Lexigage"}), "现在正要安装 Lexigage，是否继续?");
    EXPECT_EQ(FormatText("DDE: Unable to initialize DDE (code: %d)", {16386}),
              "DDE: Unable to initialize DDE (code: 16386)");
    EXPECT_EQ(FormatText("/SL %s %d %d %s", {"\"C:\\a b\\vessix.exe\"", 1024, 40960, "/SP-"}),
              "/SL \"C:\\a b\\vessix.exe\" 1024 40960 /SP-");
    EXPECT_EQ(FormatText("%d%%", {-5}), "-5%");
    EXPECT_EQ(FormatText("no placeholders", {}), "no placeholders");
    // An argument's own percent signs are text, not placeholders.
    EXPECT_EQ(FormatText("[%s]", {"100%s"}), "[100%s]");
}

TEST(FormatText, RefusesFormatsThatDoNotMatchTheArguments)
{
    struct TCase {
        const char* Format;
        std::initializer_list<TFormatArg> Args;
    };
    // Each case throws: too few arguments, a number for %s, a text for %d, an unknown conversion,
    // a lone trailing percent, and one argument too many.
    const TCase cases[] = {
        {"%s", {}}, {"%s", {1}}, {"%d", {"x"}}, {"%x", {1}}, {"trailing %", {}}, {"%s", {"a", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_THROW(FormatText(c.Format, c.Args), EError) << c.Format;
}

// printf is the measure: these take its place in the shipped programs.
TEST(FormatText, WritesNumbersAsPrintfWould)
{
    // For example, 0xA becomes "0x0000000A"; eleven bytes hold "0x", the eight digits and the
    // null.
    for (std::uint32_t value : {0u, 1u, 0xAu, 0x80000002u, 0x1234ABCDu, 0xFFFFFFFFu}) {
        char expected[11];
        std::snprintf(expected, sizeof expected, "0x%08X", static_cast<unsigned>(value));
        EXPECT_EQ(HexValueText(value), expected) << value;
    }
    // "%.3d" pads to three digits and keeps the sign: 7 gives "007", -1 gives "-001", and 1000
    // stays "1000".
    for (int number : {0, 7, 42, 999, 1000, 123456, -1, -42, -1000, INT_MAX, INT_MIN}) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "%.3d", number);
        EXPECT_EQ(ZeroPaddedText(number, 3), expected) << number;
    }
}

} // namespace
