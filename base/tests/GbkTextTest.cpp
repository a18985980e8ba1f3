#include "GbkText.h"

#include <gtest/gtest.h>

namespace {

// Written as bytes, since what matters is how they pair up: 誠 is D5 5C,
// 淺 9C 5C and 嘰 87 5C, each ending in the byte of a backslash; 文 is CE C4.
constexpr const char* Cheng = "\xD5\\";
constexpr const char* Qian = "\x9C\\";
constexpr const char* Ji = "\x87\\";
constexpr const char* Wen = "\xCE\xC4";

TEST(GbkText, LeadBytesAre81ToFE)
{
    EXPECT_FALSE(IsGbkLeadByte(0x80));
    EXPECT_TRUE(IsGbkLeadByte(0x81));
    EXPECT_TRUE(IsGbkLeadByte(0xFE));
    EXPECT_FALSE(IsGbkLeadByte(0xFF));
    EXPECT_FALSE(IsGbkLeadByte('\\'));
}

TEST(GbkText, EndsWithBackslashLooksAtWholeCharacters)
{
    struct TCase {
        std::string Text;
        bool Ends;
    };
    const TCase cases[] = {
        {"", false},
        {"\\", true},
        {"C:\\", true},
        {"C:\\Temp", false},
        {std::string("C:\\") + Cheng, false},
        {std::string("C:\\") + Qian, false},
        {std::string("C:\\") + Ji, false},
        {std::string("C:\\") + Cheng + "\\", true},
        {std::string("C:\\") + Wen + "\\", true},
        // 81 81 is one character, so the backslash after it stands alone ...
        {"\x81\x81\\", true},
        // ... but after a third 81 the backslash is that one's trail byte.
        {"\x81\x81\x81\\", false},
        // A lead byte at the very end has no trail byte to take.
        {"\\\x81", false},
        {"a\x81", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EndsWithBackslash(c.Text), c.Ends) << c.Text;
}

TEST(GbkText, LastCharStart)
{
    EXPECT_EQ(LastCharStart("a"), 0u);
    EXPECT_EQ(LastCharStart("ab"), 1u);
    EXPECT_EQ(LastCharStart(std::string("a") + Cheng), 1u);
    EXPECT_EQ(LastCharStart(std::string(Cheng) + Cheng), 2u);
    EXPECT_EQ(LastCharStart("\x81\x81\x81"), 2u);
}

} // namespace
