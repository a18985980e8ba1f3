/*
 * Checks the info-page table: six tabs in a fixed order, each text headed by its caption between
 * two lines of asterisks, and a vertical scroll bar only on the first three pages. It also checks
 * the start page, that every line break is CR LF, and the phrases the version and usage pages must
 * carry.
 */
#include "InfoTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Forty asterisks make the line above and below each caption.
const std::string Stars(40, '*');

} // namespace

TEST(InfoPages, TabsInOrderEachTextTitledBetweenLinesOfAsterisks)
{
    const char* captions[] = {"版权信息", "使用说明", "系列产品", "联系方式", "版本信息", "软件下载"};
    for (int k = 0; k < InfoPageCount; ++k) {
        const TInfoPage& page = InfoPages[k];
        EXPECT_STREQ(page.Caption, captions[k]);
        const std::string text = page.Text;
        // The caption is indented by twelve spaces, and each of the three lines ends in CR LF.
        const std::string head = Stars + "\r\n            " + page.Caption + "\r\n" + Stars + "\r\n";
        EXPECT_EQ(text.substr(0, head.size()), head) << k;
        EXPECT_EQ(page.VerticalScrollBar, k < 3) << k;
    }
    // The start page is expected to be the fourth tab.
    EXPECT_STREQ(InfoPages[InfoStartPage].Caption, "系列产品");
}

TEST(InfoPages, EveryLineBreakIsCrLf)
{
    for (const TInfoPage& page : InfoPages) {
        const std::string text = page.Text;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                // Checks both directions, so a lone LF and a lone CR both fail.
                EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << page.Caption << " at " << i;
            }
            if (text[i] == '\r') {
                EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << page.Caption << " at " << i;
            }
        }
    }
}

TEST(InfoPages, VersionPageCarriesTheVersionLine)
{
    EXPECT_NE(std::string(InfoPages[4].Text).find("《Lexigage》主观版1.02\r\n"), std::string::npos);
}

TEST(InfoPages, UsagePageNamesTheRequirementsAndTheButtons)
{
    const std::string usage = InfoPages[1].Text;
    for (const char* needed : {"133 MHz", "32 MB", "3 MB", "Windows 95/98", "Windows NT", "Windows 2000", "“认识”",
                               "“不认识”", "“继续下一页”", "100 到 200 个单词"})
        EXPECT_NE(usage.find(needed), std::string::npos) << needed;
}
