// The test window under Wine: real windows, clicked through BM_CLICK as the
// UI driver does, with a table of words and recording stand-ins for the
// other windows. Timers run from the test's own message pump.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PageFlowStandIns.h"
#include "PumpWin.h"
#include "TestForm.h"
#include "TestFormIds.h"

using ::testing::ElementsAre;

namespace {

// BM_CLICK is sent, not posted, so the button's handler has run by the time this returns.
void Click(const TWinControl& control)
{
    SendMessageA(control.Handle(), BM_CLICK, 0, 0);
}

std::string WindowText(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

class TestFormTest : public ::testing::Test {
protected:
    TestFormTest()
    {
        // Timer1 drives the reveal of a page. Waiting for it to stop means every test starts with
        // the first page fully shown.
        EXPECT_TRUE(PumpUntil([this] { return !Form->Timer1.Enabled(); }));
    }

    void AnswerPage(bool known)
    {
        // Row r's known button sits at index 2r - 2 and its not-known button at 2r - 1; row 3, for
        // example, uses 4 and 5.
        for (int32_t row = 1; row <= PageSize; ++row)
            Click(*Form->AnswerButtons[static_cast<size_t>(2 * row - (known ? 2 : 1))]);
    }

    bool RollEnds()
    {
        // Timer3 runs the rolling estimate, so its stopping marks the roll's end.
        return PumpUntil([this] { return !Form->Timer3.Enabled(); });
    }

    TProgramState State;
    TTableWords Words;
    TRecordingSideWindows SideWindows{State};
    TRecordingMessages Messages;
    // Declared after the members it is handed, so those exist before the form is built.
    TFormPtr<TtestForm1> Form = CreateForm<TtestForm1>(State, Words, SideWindows, Messages, SeededRandom(11));
};

TEST_F(TestFormTest, ControlsAreChildWindowsFoundByIdWithTheirCaptions)
{
    HWND form = Form->Handle();
    EXPECT_EQ(WindowText(form), "(Tarnvik系列产品之)Lexigage----主观测试版本1.02");
    // The window has no caption bar, though its text is still set.
    EXPECT_EQ(GetWindowLongA(form, GWL_STYLE) & WS_CAPTION, 0);
    RECT rect;
    GetWindowRect(form, &rect);
    EXPECT_EQ(rect.right - rect.left, 640);
    EXPECT_EQ(rect.bottom - rect.top, 480);

    EXPECT_EQ(WindowText(GetDlgItem(form, SpeedButtonId(21))), "帮助信息");
    EXPECT_EQ(WindowText(GetDlgItem(form, SpeedButtonId(22))), "排行榜");
    EXPECT_EQ(WindowText(GetDlgItem(form, SpeedButtonId(23))), "重新开始");
    EXPECT_EQ(WindowText(GetDlgItem(form, SpeedButtonId(24))), "退　出");
    EXPECT_EQ(WindowText(GetDlgItem(form, SPNextId)), "继续下一页");
    EXPECT_EQ(WindowText(GetDlgItem(form, Label11Id)), "继续下一页");
    for (int32_t row = 1; row <= PageSize; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(WindowText(GetDlgItem(form, SpeedButtonId(2 * row - 1))), "认识");
        EXPECT_EQ(WindowText(GetDlgItem(form, SpeedButtonId(2 * row))), "不认识");
        // Both buttons of a row share that row's group index, so only one of the pair can be down.
        EXPECT_EQ(Form->AnswerButtons[static_cast<size_t>(2 * row - 2)]->GroupIndex(), row);
        EXPECT_EQ(Form->AnswerButtons[static_cast<size_t>(2 * row - 1)]->GroupIndex(), row);
        HWND label = GetDlgItem(form, WordLabelId(row));
        EXPECT_EQ(WindowText(label), Form->Flow().RevealedWord(row));
        GetWindowRect(label, &rect);
        // Row 3's label is 27 pixels high and every other row's is 22.
        EXPECT_EQ(rect.bottom - rect.top, row == 3 ? 27 : 22);
    }
    char className[32];
    GetClassNameA(GetDlgItem(form, SPNextId), className, sizeof className);
    // The next-page control is a real Button, so BM_CLICK reaches it.
    EXPECT_STREQ(className, "Button");
}

TEST_F(TestFormTest, RevealShowsTheTrimmedWordsInBlack)
{
    for (int32_t row = 1; row <= PageSize; ++row) {
        const TLabel& label = *Form->WordLabels[static_cast<size_t>(row - 1)];
        const int32_t rank = Form->Flow().Estimator().PageRanks()[static_cast<size_t>(row - 1)];
        EXPECT_EQ(label.Caption(), "word" + std::to_string(rank));
        EXPECT_EQ(label.Font().Color, RGB(0, 0, 0));
    }
    EXPECT_TRUE(Form->Flow().PageRevealed());
}

TEST_F(TestFormTest, AnsweringMarksTheChosenButtonAndFreesItsPartner)
{
    TSpeedButton& known = *Form->AnswerButtons[2];
    TSpeedButton& notKnown = *Form->AnswerButtons[3];
    const TLabel& word = *Form->WordLabels[1];

    Click(known);
    EXPECT_TRUE(known.Down());
    // The chosen button shows the form's picture as its glyph, turns opaque and loses its caption.
    EXPECT_EQ(known.Glyph(), &Form->sPic.Picture());
    EXPECT_FALSE(known.Transparent());
    EXPECT_EQ(known.Caption(), "");
    EXPECT_FALSE(notKnown.Down());
    EXPECT_EQ(notKnown.Caption(), "不认识");
    EXPECT_EQ(word.Font().Color, RGB(0, 0, 255));
    EXPECT_EQ(Form->Flow().AnswerCodes()[1], AnswerKnown);

    Click(notKnown);
    EXPECT_TRUE(notKnown.Down());
    EXPECT_EQ(notKnown.Caption(), "");
    EXPECT_FALSE(known.Down());
    EXPECT_EQ(known.Caption(), "认识");
    EXPECT_EQ(known.Glyph(), nullptr);
    EXPECT_TRUE(known.Transparent());
    EXPECT_EQ(word.Font().Color, RGB(0, 192, 255));
    EXPECT_EQ(Form->Flow().AnswerCodes()[1], AnswerNotKnown);
    // Row 2 is bit 1 of the answered mask, giving 0x2 once it has an answer.
    EXPECT_EQ(Form->Flow().AnsweredMask(), 0x2);

    // Pressing the button that is down leaves the row answered.
    Click(notKnown);
    EXPECT_TRUE(notKnown.Down());
}

TEST_F(TestFormTest, ARestartDuringTheRevealRevealsItsPageFromTheTop)
{
    AnswerPage(true);
    Click(Form->SPNext);
    // Waits until at least five rows are revealed, so the restart lands partway through the
    // reveal.
    ASSERT_TRUE(PumpUntil([this] { return Form->Flow().RevealedRows() >= 5; }));
    Click(Form->SpeedButton23);
    ASSERT_TRUE(PumpUntil([this] { return !Form->Timer1.Enabled(); }));
    for (int32_t row = 1; row <= PageSize; ++row)
        EXPECT_EQ(Form->WordLabels[static_cast<size_t>(row - 1)]->Caption(), Form->Flow().RevealedWord(row)) << row;
}

// Nothing is pumped between the next-page click and the click on row 10, so
// the reveal has not yet reached the row: it still shows the page before,
// with its answer's mark on the left button.
TEST_F(TestFormTest, ARowNotYetRevealedTakesNoAnswer)
{
    AnswerPage(true);
    Click(Form->SPNext);
    TSpeedButton& known = *Form->AnswerButtons[18];
    TSpeedButton& notKnown = *Form->AnswerButtons[19];
    Click(notKnown);
    EXPECT_FALSE(notKnown.Down());
    EXPECT_EQ(notKnown.Caption(), "不认识");
    EXPECT_EQ(notKnown.Glyph(), nullptr);
    EXPECT_EQ(known.Caption(), "");
    EXPECT_EQ(known.Glyph(), &Form->sPic.Picture());
    EXPECT_EQ(Form->WordLabels[9]->Font().Color, RGB(0, 0, 255));
    // The click on row 10 was refused, so no row counts as answered although row 10 still shows
    // the old known mark.
    EXPECT_EQ(Form->Flow().AnsweredMask(), 0);
    EXPECT_EQ(Form->Flow().AnswerCodes()[9], AnswerKnown);

    // Once shown, the row is as unanswered as the others.
    ASSERT_TRUE(PumpUntil([this] { return !Form->Timer1.Enabled(); }));
    EXPECT_EQ(known.Caption(), "认识");
    EXPECT_EQ(notKnown.Caption(), "不认识");
    // Rows 1 to 9 only, so row 10 stays unanswered; the prompt appears and the page count stays at
    // 1.
    for (int32_t row = 1; row <= 9; ++row)
        Click(*Form->AnswerButtons[static_cast<size_t>(2 * row - 2)]);
    Click(Form->SPNext);
    EXPECT_THAT(SideWindows.Calls, ElementsAre("prompt 请先选择完所有的词汇|"));
    EXPECT_EQ(Form->Flow().PageCount(), 1);
}

TEST_F(TestFormTest, AnIncompletePageGivesThePrompt)
{
    for (int32_t row = 1; row <= 9; ++row)
        Click(*Form->AnswerButtons[static_cast<size_t>(2 * row - 2)]);
    Click(Form->SPNext);
    EXPECT_THAT(SideWindows.Calls, ElementsAre("prompt 请先选择完所有的词汇|"));
    EXPECT_EQ(Form->Flow().PageCount(), 0);
    // An incomplete page starts no roll.
    EXPECT_FALSE(Form->Timer3.Enabled());
}

TEST_F(TestFormTest, ACompletePageRollsTheEstimateAndDrawsItsBar)
{
    AnswerPage(true);
    Click(Form->SPNext);
    EXPECT_EQ(Form->Flow().PageCount(), 1);
    for (const auto& button : Form->AnswerButtons)
        EXPECT_FALSE(button->Down());
    // A complete page starts both the roll and the reveal of the next page, and adds one bar to
    // the chart.
    EXPECT_TRUE(Form->Timer3.Enabled());
    EXPECT_TRUE(Form->Timer1.Enabled());
    EXPECT_EQ(Form->Display().Chart().Count(), 1);

    ASSERT_TRUE(RollEnds());
    const TLabel& number = Form->lbWordnum;
    EXPECT_TRUE(number.Visible());
    // The label's Tag holds the estimate the roll ended on, 4000 after a first page answered all
    // known.
    EXPECT_EQ(number.Tag, 4000);
    EXPECT_EQ(number.Top() + number.Height(), Form->wordpic.Top() + Form->wordpic.Height());
    // The label's bottom lines up with the picture's bottom, and its left is offset by the chart's
    // choice for the label's width.
    EXPECT_EQ(number.Left(), Form->wordpic.Left() + Form->Display().Chart().NumberLabelLeft(number.Width()));
    EXPECT_TRUE(number.Caption() == "4000" || number.Caption() == "词汇量") << number.Caption();

    // The bar: 36 of the 48 pixels high, blue, from x 6 to 54.
    const TBitmap& picture = Form->wordpic.Picture();
    // Row 47 is the bottom pixel row, and 48 - 36 = 12 is the bar's top row. Row 11, and x 3 left
    // of the bar, keep the background colour.
    EXPECT_EQ(picture.Pixel(30, 47), RGB(0, 0, 255));
    EXPECT_EQ(picture.Pixel(30, 12), RGB(0, 0, 255));
    EXPECT_EQ(picture.Pixel(30, 11), RGB(192, 192, 255));
    EXPECT_EQ(picture.Pixel(3, 47), RGB(192, 192, 255));
    EXPECT_TRUE(SideWindows.Calls.empty());

    // Once a second the label turns between the word and the number.
    const std::string before = number.Caption();
    // Allows 2500 ms, more than the one-second swap, for the caption to change.
    ASSERT_TRUE(PumpUntil([&] { return number.Caption() != before; }, 2500));
    EXPECT_EQ(number.Caption(), before == "4000" ? "词汇量" : "4000");
}

TEST_F(TestFormTest, TheFifthPageEndsWithItsMilestone)
{
    for (int page = 1; page <= 5; ++page) {
        ASSERT_TRUE(PumpUntil([this] { return !Form->Timer1.Enabled(); }));
        // Page 2 is answered all unknown and the other four all known.
        AnswerPage(page != 2);
        Click(Form->SPNext);
        ASSERT_TRUE(RollEnds());
    }
    // No side window opens before the fifth page; after it, the prompt carries the final estimate
    // from the label's Tag.
    ASSERT_EQ(SideWindows.Calls.size(), 1u);
    EXPECT_EQ(SideWindows.Calls[0], "prompt 获得一个很粗糙的估计量为：" + std::to_string(Form->lbWordnum.Tag) +
                                        "|您可以继续测试以获得较为精确估计");
    EXPECT_EQ(Form->Display().Chart().Count(), 5);
}

TEST_F(TestFormTest, RestartClearsTheChartAndPlansAFirstPage)
{
    AnswerPage(true);
    Click(Form->SPNext);
    ASSERT_TRUE(RollEnds());
    // One button is pressed first so the check below shows the restart released it.
    Click(*Form->AnswerButtons[0]);

    Click(Form->SpeedButton23);
    EXPECT_EQ(Form->Display().Chart().Count(), 0);
    EXPECT_FALSE(Form->lbWordnum.Visible());
    EXPECT_EQ(Form->Flow().PageCount(), 0);
    EXPECT_EQ(Form->Flow().Estimator().Nc(), 4000);
    EXPECT_FALSE(Form->AnswerButtons[0]->Down());
    // The bottom pixel row is back to the background colour, so the bar was cleared.
    EXPECT_EQ(Form->wordpic.Picture().Pixel(30, 47), RGB(192, 192, 255));
    EXPECT_TRUE(Form->Timer1.Enabled());
    ASSERT_TRUE(PumpUntil([this] { return !Form->Timer1.Enabled(); }));
    EXPECT_EQ(Form->AnswerButtons[0]->Caption(), "认识");
    EXPECT_EQ(Form->AnswerButtons[0]->Glyph(), nullptr);
}

TEST_F(TestFormTest, SideButtonsOpenHelpAndLeaderboard)
{
    Click(Form->SpeedButton21);
    Click(Form->SpeedButton22);
    EXPECT_THAT(SideWindows.Calls, ElementsAre("help", "leaderboard"));
}

TEST_F(TestFormTest, AFailedWordBankRefusesTheNextPage)
{
    AnswerPage(true);
    // Failing the word bank after the page is answered makes the next-page click report the error
    // instead of counting the page.
    State.WordBankOk = false;
    Click(Form->SPNext);
    EXPECT_THAT(Messages.Shown, ElementsAre("信息: 系统文件出错！！！"));
    EXPECT_EQ(Form->Flow().PageCount(), 0);
}

TEST_F(TestFormTest, TheExitButtonEndsTheModalRun)
{
    // Posted before ShowModal, so the click is handled inside the modal loop, which the exit
    // button ends; ShowModal then returns with the window hidden.
    PostMessageA(Form->SpeedButton24.Handle(), BM_CLICK, 0, 0);
    Form->ShowModal();
    EXPECT_FALSE(IsWindowVisible(Form->Handle()));
}

} // namespace
