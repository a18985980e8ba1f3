/*
 * Checks the pure conversions of a shared count: decoding stored bytes of a given type into an
 * optional count, incrementing and decrementing it, and encoding it back. Each table case is named
 * in SCOPED_TRACE, so a failure shows which case it was.
 */
#include "SharedCount.h"

#include <gtest/gtest.h>

namespace {

using TBytes = std::vector<uint8_t>;

// Stored text ends in a zero byte, so Text("3") is the two bytes '3', 0 and Text("") is a single
// zero byte.
TBytes Text(const std::string& s)
{
    TBytes bytes(s.begin(), s.end());
    bytes.push_back(0);
    return bytes;
}

struct TDecodeCase {
    const char* Name;
    uint32_t Type;
    TBytes Data;
    std::optional<TSharedCount> Expected;
};

TEST(SharedCountTest, DecodesEachStoredForm)
{
    // Binary data is read low byte first, so {1, 2, 3} gives 0x030201. No bytes or more than four
    // fail to decode, as do text past INT32_MAX and type 2, even with readable text.
    const TDecodeCase cases[] = {
        {"text", sctText, Text("3"), TSharedCount{3, sctText}},
        {"negative text", sctText, Text("-4"), TSharedCount{-4, sctText}},
        {"text that is no number", sctText, Text("3x"), std::nullopt},
        {"empty text", sctText, Text(""), std::nullopt},
        {"text beyond 32 bits", sctText, Text("2147483648"), std::nullopt},
        {"one byte", sctBinary, {7}, TSharedCount{7, sctBinary}},
        {"three bytes", sctBinary, {1, 2, 3}, TSharedCount{0x030201, sctBinary}},
        {"five bytes", sctBinary, {1, 0, 0, 0, 0}, std::nullopt},
        {"no bytes", sctBinary, {}, std::nullopt},
        {"number", sctNumber, {5, 0, 0, 0}, TSharedCount{5, sctNumber}},
        {"expandable text", 2, Text("3"), std::nullopt},
    };
    for (const TDecodeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DecodeSharedCount(c.Type, c.Data), c.Expected);
    }
}

TEST(SharedCountTest, IncrementKeepsTheTypeAndCountsAnExistingCopy)
{
    EXPECT_EQ(IncrementedSharedCount(TSharedCount{3, sctText}, false), (TSharedCount{4, sctText}));
    EXPECT_EQ(IncrementedSharedCount(std::nullopt, true), (TSharedCount{2, sctNumber}));
    EXPECT_EQ(IncrementedSharedCount(std::nullopt, false), (TSharedCount{1, sctNumber}));
    // A count below zero is taken as zero before the step: -5 becomes 1, and 0 with an existing
    // copy becomes 2.
    EXPECT_EQ(IncrementedSharedCount(TSharedCount{-5, sctBinary}, false), (TSharedCount{1, sctBinary}));
    EXPECT_EQ(IncrementedSharedCount(TSharedCount{0, sctBinary}, true), (TSharedCount{2, sctBinary}));
    EXPECT_EQ(EncodeSharedCount(IncrementedSharedCount(DecodeSharedCount(sctText, Text("3")), false)), Text("4"));
}

TEST(SharedCountTest, DecrementTakesAnUnreadableCountAsTwo)
{
    EXPECT_EQ(DecrementedSharedCount(TSharedCount{3, sctBinary}), (TSharedCount{2, sctBinary}));
    EXPECT_EQ(DecrementedSharedCount(TSharedCount{1, sctText}).Count, 0);
    // Text that is no number decodes to nothing, which the decrement takes as two, giving 1 of
    // type sctNumber.
    EXPECT_EQ(DecrementedSharedCount(DecodeSharedCount(sctText, Text("many"))), (TSharedCount{1, sctNumber}));
    EXPECT_EQ(DecrementedSharedCount(TSharedCount{INT32_MIN, sctNumber}).Count, INT32_MAX);
}

TEST(SharedCountTest, EncodesTextAsUnsignedAndOthersAsFourBytes)
{
    EXPECT_EQ(EncodeSharedCount({12, sctText}), Text("12"));
    // Text is written as the unsigned decimal of the 32 bits, so -1 becomes 4294967295. Binary and
    // number types are written as four bytes, low first.
    EXPECT_EQ(EncodeSharedCount({-1, sctText}), Text("4294967295"));
    EXPECT_EQ(EncodeSharedCount({0x01020304, sctBinary}), (TBytes{4, 3, 2, 1}));
    EXPECT_EQ(EncodeSharedCount({2, sctNumber}), (TBytes{2, 0, 0, 0}));
}

} // namespace
