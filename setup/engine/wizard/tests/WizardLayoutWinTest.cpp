// The wizard's layout: its wrapped texts fit their boxes, laid out by the
// form's font under Wine, and its boxes keep their order down the page.

#include "WizardLayoutWin.h"

#include <gtest/gtest.h>

#include <string>

#include "CmnFunc2.h"
#include "FormWin.h"
#include "FormatText.h"
#include "LabelWin.h"
#include "Msgs.h"

namespace {

TFormDesign Design()
{
    TFormDesign design;
    design.Name = "LayoutForm";
    design.Caption = "向导";
    design.BorderStyle = TBorderStyle::Dialog;
    design.Bounds = {0, 0, 400, 300};
    return design;
}

int Bottom(const TBounds& bounds)
{
    return bounds.Top + bounds.Height;
}

// The wizard's wrapped texts, laid out by the form's font as the wizard lays
// them out: each must fit its box, or its last line is cut.
TEST(WizardLayout, EachWrappedTextFitsItsBox)
{
    struct TCase {
        const char* Name;
        TBounds Box;
        std::string Text;
    };
    const TCase cases[] = {
        {"ClickLabel", WizardLayout::ClickLabel, Msgs::ClickNext},
        {"SelectFolderLabel", WizardLayout::SelectFolderLabel, FormatText(Msgs::SelectFolderLabel, {"目录"})},
        {"IconsLabel", WizardLayout::IconsLabel, FormatText(Msgs::IconsLabel, {"Start Menu"})},
    };
    auto form = CreateForm<TForm>(Design());
    for (const TCase& c : cases) {
        TLabel label(*form, c.Name, 200, c.Box);
        label.SetWordWrap(true);
        label.SetAutoSize(true);
        std::string text = c.Text;
        ReplaceAll(text, "[name]", "Lexigage V1.02");
        label.SetCaption(text);
        EXPECT_LE(label.Height(), c.Box.Height) << c.Name << ": \"" << text << "\"";
    }
}

TEST(WizardLayout, TheClickTextLiesBetweenThePagesAndTheBevel)
{
    for (const TBounds& lowest :
         {WizardLayout::DiskSpaceLabel, WizardLayout::NoIconsCheck, WizardLayout::WelcomeBox, WizardLayout::ReadyLabel})
        EXPECT_LE(Bottom(lowest), Bottom(WizardLayout::Notebook2)) << lowest.Top;
    EXPECT_LE(Bottom(WizardLayout::Notebook2), WizardLayout::ClickLabel.Top);
    EXPECT_LE(Bottom(WizardLayout::ClickLabel), WizardLayout::Bevel.Top);
    // The edit boxes of the folder and group pages start at 40.
    EXPECT_LE(Bottom(WizardLayout::SelectFolderLabel), 40);
    EXPECT_LE(Bottom(WizardLayout::IconsLabel), 40);
}

} // namespace
