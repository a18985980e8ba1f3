/*
 * Tests of the wizard's page sequence and page look. NextPage and PreviousPage step through
 * TWizardPage, passing over pages that PageSkipped reports for a TWizardSetup. PageLook gives each
 * page's caption, notebook pages, button visibility and captions. PageFocus picks the focused
 * control from a TFocusState. Full() turns every optional page on, so each skip rule is tested by
 * turning one setting back off.
 */
#include "WizardPages.h"

#include <gtest/gtest.h>

namespace {

// A default TWizardSetup shows neither license nor before-text page (see OnlyReadyPage), so each
// wanted page is switched on here.
TWizardSetup Full()
{
    TWizardSetup s;
    s.HasLicense = s.HasBeforeText = s.HasAfterText = true;
    s.OwnAppDir = true;
    s.GroupWanted = true;
    return s;
}

// The forward walk stops at wpReady; the after-text and finished pages are reached only from
// wpInfoAfter, checked separately below.
TEST(WizardPages, AllPagesInOrder)
{
    const TWizardSetup s = Full();
    TWizardPage page = wpWelcome;
    std::vector<TWizardPage> seen{page};
    while (page != wpReady)
        seen.push_back(page = NextPage(page, s));
    EXPECT_EQ(seen,
              (std::vector<TWizardPage>{wpWelcome, wpLicense, wpInfoBefore, wpSelectDir, wpSelectGroup, wpReady}));
    EXPECT_EQ(NextPage(wpInfoAfter, s), wpFinished);
}

TEST(WizardPages, SkipRules)
{
    // Each row changes one setting of Full() and names the single page that must then be skipped.
    struct {
        void (*Change)(TWizardSetup&);
        TWizardPage Skipped;
    } rows[] = {
        {[](TWizardSetup& s) { s.HasLicense = false; }, wpLicense},
        {[](TWizardSetup& s) { s.HasBeforeText = false; }, wpInfoBefore},
        {[](TWizardSetup& s) { s.NoDirPage = true; }, wpSelectDir},
        {[](TWizardSetup& s) { s.OwnAppDir = false; }, wpSelectDir},
        {[](TWizardSetup& s) { s.NoGroupPage = true; }, wpSelectGroup},
        {[](TWizardSetup& s) { s.GroupWanted = false; }, wpSelectGroup},
    };
    for (const auto& row : rows) {
        TWizardSetup s = Full();
        row.Change(s);
        for (int p = wpWelcome; p <= wpFinished; ++p)
            EXPECT_EQ(PageSkipped(static_cast<TWizardPage>(p), s), p == row.Skipped) << row.Skipped << " " << p;
        // The -1 and +1 rely on consecutive page values; the neighbours on either side must step
        // over the skipped page.
        EXPECT_NE(NextPage(static_cast<TWizardPage>(row.Skipped - 1), s), row.Skipped);
        EXPECT_NE(PreviousPage(static_cast<TWizardPage>(row.Skipped + 1), s), row.Skipped);
    }
}

TEST(WizardPages, WithoutTextsWelcomeLeadsToTheFolderAndBack)
{
    TWizardSetup s = Full();
    s.HasLicense = s.HasBeforeText = false;
    EXPECT_EQ(NextPage(wpWelcome, s), wpSelectDir);
    EXPECT_EQ(PreviousPage(wpSelectDir, s), wpWelcome);
    // PreviousPage from the first page stays on it rather than leaving the range.
    EXPECT_EQ(PreviousPage(wpWelcome, s), wpWelcome);
}

TEST(WizardPages, OnlyReadyPage)
{
    TWizardSetup s;
    s.NoDirPage = s.NoGroupPage = true;
    EXPECT_EQ(NextPage(wpWelcome, s), wpReady);
    EXPECT_EQ(PreviousPage(wpReady, s), wpWelcome);
}

// A Notebook2 of -1 stands for no second-notebook page, matched through value_or(-1).
TEST(WizardPages, LookOfEveryPage)
{
    struct {
        TWizardPage Page;
        const char* Caption;
        int Notebook1;
        int Notebook2;
        bool Back;
        bool Cancel;
        const char* Next;
        const char* CancelText;
        bool ClickLabel;
    } rows[] = {
        {wpWelcome, "欢迎", 0, 0, false, true, "下一步 >", "取消", false},
        {wpLicense, "版权申明", 1, -1, true, true, "是", "否", true},
        {wpInfoBefore, "信 息", 2, -1, true, true, "下一步 >", "取消", true},
        {wpSelectDir, "选择目标路径", 0, 1, true, true, "下一步 >", "取消", true},
        {wpSelectGroup, "选择程序组", 0, 2, true, true, "下一步 >", "取消", true},
        {wpReady, "准备安装", 0, 3, true, true, "安装", "取消", false},
        {wpInfoAfter, "信 息", 3, -1, false, false, "下一步 >", "取消", true},
        {wpFinished, "安装结束", 0, 4, true, false, "完成", "取消", false},
    };
    for (const auto& row : rows) {
        const TPageLook look = PageLook(row.Page, Full());
        EXPECT_EQ(look.Caption, row.Caption) << row.Page;
        EXPECT_EQ(look.Notebook1Page, row.Notebook1) << row.Page;
        EXPECT_EQ(look.Notebook2Page.value_or(-1), row.Notebook2) << row.Page;
        EXPECT_EQ(look.BackVisible, row.Back) << row.Page;
        EXPECT_EQ(look.CancelVisible, row.Cancel) << row.Page;
        EXPECT_EQ(look.NextCaption, row.Next) << row.Page;
        EXPECT_EQ(look.CancelCaption, row.CancelText) << row.Page;
        EXPECT_EQ(look.ClickLabel, row.ClickLabel ? "“下一步”继续安装过程，“取消”则退出安装过程。" : "") << row.Page;
    }
    // The finished page shows Back with an after-text page and hides it without one.
    TWizardSetup noAfter = Full();
    noAfter.HasAfterText = false;
    EXPECT_FALSE(PageLook(wpFinished, noAfter).BackVisible);
}

// In the cases, the second flag wins over the third on the finished page; the third alone selects
// YesRadio and the fourth NoRadio.
TEST(WizardPages, Focus)
{
    TFocusState none;
    EXPECT_EQ(PageFocus(wpWelcome, none), TPageFocus::NextButton);
    EXPECT_EQ(PageFocus(wpLicense, none), TPageFocus::LicenseMemo);
    EXPECT_EQ(PageFocus(wpInfoBefore, none), TPageFocus::InfoBeforeMemo);
    EXPECT_EQ(PageFocus(wpSelectDir, none), TPageFocus::DirEdit);
    EXPECT_EQ(PageFocus(wpSelectGroup, none), TPageFocus::GroupEdit);
    EXPECT_EQ(PageFocus(wpReady, none), TPageFocus::NextButton);
    EXPECT_EQ(PageFocus(wpInfoAfter, none), TPageFocus::InfoAfterMemo);
    EXPECT_EQ(PageFocus(wpFinished, none), TPageFocus::NextButton);
    EXPECT_EQ(PageFocus(wpSelectGroup, {true, false, false, false}), TPageFocus::NoIconsCheck);
    EXPECT_EQ(PageFocus(wpFinished, {false, true, true, false}), TPageFocus::ShowReadmeCheck);
    EXPECT_EQ(PageFocus(wpFinished, {false, false, true, false}), TPageFocus::YesRadio);
    EXPECT_EQ(PageFocus(wpFinished, {false, false, false, true}), TPageFocus::NoRadio);
}

} // namespace
