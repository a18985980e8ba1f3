/*
 * Checks that Utf8ToAnsi turns UTF-8 into code page 936 bytes and refuses malformed or unmappable
 * text with EAnsiTextError, and that WithCrLf converts line breaks.
 */
#include "AnsiText.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiTextTest, ChineseBecomesCodePage936Bytes)
{
    EXPECT_EQ(Utf8ToAnsi("\xE8\xAE\xA4\xE8\xAF\x86"), "\xC8\xCF\xCA\xB6"); // 认识
    EXPECT_EQ(Utf8ToAnsi("1.02\xE7\x89\x88"), "1.02\xB0\xE6");             // 1.02版
    EXPECT_EQ(Utf8ToAnsi("plain {app}\\x"), "plain {app}\\x");
    EXPECT_EQ(Utf8ToAnsi(""), "");
}

TEST(AnsiTextTest, BadOrUnmappableTextIsRefused)
{
    const char* cases[] = {
        "\xF0\x9F\x98\x80", // an emoji: not in code page 936
        "ab\xFF",           // not UTF-8
        "ab\xE8\xAE",       // ends inside a character
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Each case must throw: a character outside the code page, a byte that is not UTF-8, and a
        // character cut off at the end.
        EXPECT_THROW(Utf8ToAnsi(text), EAnsiTextError);
    }
}

TEST(AnsiTextTest, LineBreaksBecomeCrLf)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb\n", "a\r\nb\r\n"}, {"a\r\nb", "a\r\nb"}, {"\n\n", "\r\n\r\n"}, {"a\rb", "a\rb"}, {"", ""}};
    // Only a bare LF gains a CR: an existing CRLF and a lone CR stay as they are, and empty text
    // stays empty.
    for (const auto& [in, out] : cases)
        EXPECT_EQ(WithCrLf(in), out);
}

} // namespace
