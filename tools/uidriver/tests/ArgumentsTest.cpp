/*
 * Tests Arguments::Parse, its lookups and the number reading the driver's commands share. kFind
 * declares two options that take values and one flag. The cases check how words split into
 * options, flags and operands, and which mistakes raise UsageError. They also check that
 * ParseNumber reads decimal and 0x hex up to UINT64_MAX and reads back handles printed by
 * FormatHandle.
 */
#include "Arguments.h"

#include <gtest/gtest.h>

#include "UiError.h"

namespace uidriver {
namespace {

// First list: options that take the next word as their value. Second list: flags, which take none.
const OptionSpec kFind{{"--class", "--id"}, {"--hidden"}};

TEST(Arguments, SeparatesOptionsFlagsAndOperands)
{
    // Options may sit between operands; "0x10" and "x" stay operands, in order.
    Arguments args = Arguments::Parse({"0x10", "--class", "Button", "--hidden", "x"}, kFind);
    EXPECT_EQ(args.Value("--class"), "Button");
    EXPECT_TRUE(args.Has("--hidden"));
    EXPECT_FALSE(args.Has("--id"));
    // The second argument is returned when the option is absent.
    EXPECT_EQ(args.Value("--id", "none"), "none");
    EXPECT_EQ(args.Operands(), (std::vector<std::string>{"0x10", "x"}));
}

TEST(Arguments, DoubleDashEndsOptions)
{
    // After "--", even a known option name is an operand.
    Arguments args = Arguments::Parse({"--", "--class"}, kFind);
    EXPECT_FALSE(args.Has("--class"));
    EXPECT_EQ(args.Operands(), (std::vector<std::string>{"--class"}));
}

TEST(Arguments, ProgramOptionsAfterTheFirstOperandAreOperands)
{
    // With the third field set, options are read only before the first operand, so the second
    // "--dir" and its value go to the program.
    OptionSpec start{{"--dir"}, {}, true};
    Arguments args = Arguments::Parse({"--dir", "C:\\", "prog.exe", "--dir", "x"}, start);
    EXPECT_EQ(args.Value("--dir"), "C:\\");
    EXPECT_EQ(args.Operands(), (std::vector<std::string>{"prog.exe", "--dir", "x"}));
}

TEST(Arguments, RefusesUnknownOptionsMissingValuesAndWrongOperandCounts)
{
    EXPECT_THROW(Arguments::Parse({"--title", "x"}, kFind), UsageError);
    EXPECT_THROW(Arguments::Parse({"--class"}, kFind), UsageError);
    Arguments args = Arguments::Parse({"a", "b"}, kFind);
    // ExpectOperands(min, max, ...) holds for 2 operands within 1..2, and throws below min or
    // above max.
    EXPECT_NO_THROW(args.ExpectOperands(1, 2, "x"));
    EXPECT_THROW(args.ExpectOperands(0, 1, "x"), UsageError);
    EXPECT_THROW(args.ExpectOperands(3, 3, "x"), UsageError);
}

TEST(Arguments, ReadsDecimalAndHexadecimalNumbers)
{
    struct Case {
        const char* text;
        std::uint64_t value;
    };
    for (const Case& c : {Case{"0", 0}, Case{"1234", 1234}, Case{"0x1F", 31}, Case{"0Xff", 255},
                          Case{"0xFFFFFFFFFFFFFFFF", UINT64_MAX}, Case{"18446744073709551615", UINT64_MAX}}) {
        EXPECT_EQ(ParseNumber(c.text, "n"), c.value) << c.text;
    }
    // Rejected: empty text, a bare 0x, trailing letters, a sign, a leading space, and both forms
    // of one past UINT64_MAX.
    for (const char* junk : {"", "0x", "12a", "-1", "0x1G", " 1", "18446744073709551616", "0x10000000000000000"}) {
        EXPECT_THROW(ParseNumber(junk, "n"), UsageError) << junk;
    }
    EXPECT_EQ(Arguments::Parse({"--id", "0x10"}, kFind).Number("--id", 7), 16u);
    EXPECT_EQ(Arguments::Parse({}, kFind).Number("--id", 7), 7u);
}

TEST(Arguments, HandlesReadBackAsTheyArePrinted)
{
    EXPECT_EQ(FormatHandle(0x2A0040), "0x2A0040");
    // A full 64-bit value survives printing and reading back.
    EXPECT_EQ(ParseNumber(FormatHandle(0xFEDCBA9876543210), "h"), 0xFEDCBA9876543210u);
}

} // namespace
} // namespace uidriver
