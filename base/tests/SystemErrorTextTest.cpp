/*
 * Tests TrimSystemMessage and SystemErrorText, the forms of the system error text that need no
 * system call.
 */
#include "SystemErrorText.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemErrorTexts, TrimmedMessageInTheReportForm)
{
    struct TCase {
        std::string In;
        std::string Out;
    };
    // Trailing line breaks, blanks and full stops go in any mix, as "Access is denied. . \r\n"
    // shows. The Chinese full stop is not an ASCII period and stays.
    const TCase trims[] = {
        {"The system cannot find the file specified.\r\n", "The system cannot find the file specified"},
        {"Access is denied. . \r\n", "Access is denied"},
        {"系统找不到指定的文件。\r\n", "系统找不到指定的文件。"},
        {"...", ""},
        {"", ""},
    };
    for (const auto& c : trims)
        EXPECT_EQ(TrimSystemMessage(c.In), c.Out) << c.In;
    EXPECT_EQ(SystemErrorText("GetTempFileName failed", 5, "Access is denied"),
              "GetTempFileName failed.\r\n\r\nError 5: Access is denied");
}

} // namespace
