/*
 * Checks the helpers that append into a TBareString against the shared std::string forms or
 * against fixed expectations: the closing stop of error-box text, the trimmed system message and
 * the whole system error text, formatting with one argument, decimal numbers and the
 * trailing-backslash test.
 */
#include "BareText.h"

#include "GbkText.h"
#include "SystemErrorText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// AppendErrorBoxText adds a '.' unless the last byte is at or below '.', so the cases decide by
// single bytes, not characters: an empty text stays empty and a double-byte stop still gets one.
TEST(ErrorBoxTextTest, EndsTheTextInAStopByByteComparison)
{
    struct TCase {
        std::string Text;
        std::string Shown;
    };
    const TCase cases[] = {
        {"", ""},
        {"Read beyond end of file", "Read beyond end of file."},
        {"zlib: Internal error. Code 5", "zlib: Internal error. Code 5."},
        {"Done.", "Done."},
        {"Error -", "Error -"},      // '-' is below '.'
        {"Why!", "Why!"},            // so is '!'
        {"C:\\TEMP/", "C:\\TEMP/."}, // '/' is above it
        // A full-width stop: its trail byte is above '.', so it gets one too.
        {"安装文件被破坏了。", "安装文件被破坏了。."},
    };
    for (const TCase& c : cases) {
        TBareString shown;
        AppendErrorBoxText(shown, c.Text.c_str());
        EXPECT_EQ(std::string(shown.Text()), c.Shown) << c.Text;
    }
}

TEST(SystemErrorTextTest, IsTheSharedFormWithTheTrimmedMessage)
{
    // The messages cover a trailing CR LF, an empty one, one of only a space, a stop and a tab,
    // and a double-byte text; each is compared both trimmed and inside the whole error text.
    const std::string messages[] = {"Access is denied.\r\n", "", " . \t", "磁盘已满。\r\n"};
    for (const std::string& message : messages) {
        TBareString trimmed;
        AppendTrimmedSystemMessage(trimmed, message.data(), static_cast<uint32_t>(message.size()));
        EXPECT_EQ(std::string(trimmed.Text()), TrimSystemMessage(message)) << message;
        TBareString whole;
        AppendSystemErrorText(whole, "无法创建临时文件，安装终止。", 112, trimmed.Text());
        EXPECT_EQ(std::string(whole.Text()),
                  SystemErrorText("无法创建临时文件，安装终止。", 112, TrimSystemMessage(message)));
    }
}

TEST(AppendFormattedTest, PutsTheArgumentInPlaceOfItsMark)
{
    TBareString question;
    // The argument itself contains '%', and the expectation shows it is copied as it stands, not
    // read as another mark.
    AppendFormatted(question, "现在正要安装 %s，是否继续?", "词汇 100% 测试");
    EXPECT_STREQ(question.Text(), "现在正要安装 词汇 100% 测试，是否继续?");
}

TEST(AppendDecimalTest, WritesEveryNumber)
{
    const int64_t numbers[] = {0, 7, -7, 1603, 4294967295LL, INT64_MIN, INT64_MAX};
    for (int64_t number : numbers) {
        TBareString text;
        text.AppendDecimal(number);
        EXPECT_EQ(std::string(text.Text()), std::to_string(number));
    }
}

TEST(EndsWithBackslashTest, AgreesWithTheSharedRule)
{
    // Paths with a raw byte in front of a backslash check that the pointer-and-length form and the
    // std::string form treat a possible double-byte pair alike.
    const std::string paths[] = {"C:\\TEMP\\", "C:\\TEMP", "", "\\", "C:\\表\\", "C:\\\x95\\", "\x95\\\\", "\x95"};
    for (const std::string& path : paths)
        EXPECT_EQ(EndsWithBackslash(path.data(), path.size()), EndsWithBackslash(path)) << path;
}

} // namespace
