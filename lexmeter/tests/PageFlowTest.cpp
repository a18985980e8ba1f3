// The page flow of the test window with the real estimator, a table of
// words and recording stand-ins for the window's controls and the other
// windows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Error.h"
#include "PageFlow.h"
#include "PageFlowStandIns.h"

using ::testing::Each;
using ::testing::ElementsAre;

namespace {

// Logs each call's name in order. Rolls keeps the estimates passed to StartRoll, which TakePage
// hands back to RollEnded.
class TRecordingView : public TPageView {
public:
    void ResetRowButtons() override { Calls.push_back("ResetRowButtons"); }
    void RevealPage() override { Calls.push_back("RevealPage"); }
    void StartRoll(int32_t estimate) override
    {
        Calls.push_back("StartRoll");
        Rolls.push_back(estimate);
    }
    void ResetRollTicks() override { Calls.push_back("ResetRollTicks"); }
    void ResetChart() override { Calls.push_back("ResetChart"); }

    std::vector<std::string> Calls;
    std::vector<int32_t> Rolls;
};

// The prompt NextPage shows while rows are unanswered. Its second line is empty.
const char* const IncompletePrompt = "prompt 请先选择完所有的词汇|";

class PageFlowTest : public ::testing::Test {
protected:
    PageFlowTest()
    {
        // Set false first so the test can see Start set it true.
        State.WordBankOk = false;
        Flow.Start("C:\\Lexigage");
        RevealPage();
    }

    // What the window's reveal timer does, one row a tick.
    void RevealPage()
    {
        // RevealNextRow throws once the page is fully shown, so the loop checks first.
        while (!Flow.PageRevealed())
            Flow.RevealNextRow();
    }

    // Answers every row once the page is shown.
    void AnswerAll(bool known)
    {
        RevealPage();
        // Button 2r - 1 means row r is known, and 2r means it is not.
        for (int32_t row = 1; row <= PageSize; ++row)
            ASSERT_TRUE(Flow.Answer(known ? 2 * row - 1 : 2 * row)) << row;
    }

    // Answers a whole page, moves on and ends its roll, as the window does.
    void TakePage(bool known)
    {
        AnswerAll(known);
        Flow.NextPage();
        // Milestones come only when the roll ends, so each page's roll is ended with its own
        // estimate.
        Flow.RollEnded(View.Rolls.back());
    }

    TProgramState State;
    TTableWords Words;
    TRecordingView View;
    TRecordingSideWindows SideWindows{State};
    TRecordingMessages Messages;
    // Declared after the objects it refers to, so they are built first. Seed 7 makes the drawn
    // ranks repeatable.
    TPageFlow Flow{State, Words, SeededRandom(7), View, SideWindows, Messages};
};

// The first page centres on 4000 with a width of 400: row r draws from (r - 1) * 400 + 1 to r *
// 400. The shown word is trimmed of the blanks TTableWords adds.
TEST_F(PageFlowTest, StartPlansAFirstPageOfTenWordsAndRevealsIt)
{
    EXPECT_TRUE(State.WordBankOk);
    EXPECT_EQ(State.ProgramDir, "C:\\Lexigage");
    EXPECT_EQ(Flow.PageCount(), 0);
    EXPECT_THAT(Flow.AnswerCodes(), Each(AnswerNone));
    EXPECT_EQ(Flow.AnsweredMask(), 0);
    EXPECT_EQ(Flow.Estimator().Nc(), 4000);
    EXPECT_THAT(View.Calls, ElementsAre("RevealPage"));
    const auto& ranks = Flow.Estimator().PageRanks();
    for (int32_t row = 1; row <= PageSize; ++row) {
        EXPECT_GE(ranks[row - 1], (row - 1) * 400 + 1);
        EXPECT_LE(ranks[row - 1], row * 400);
        EXPECT_EQ(Flow.RevealedWord(row), "word" + std::to_string(ranks[row - 1]));
    }
}

// The digits after "SpeedButton" give the number, with 0 and -1 raised to 1. A plus sign or a
// leading space is accepted, while no digits or trailing text throw EError.
TEST_F(PageFlowTest, ButtonNumberComesFromTheButtonName)
{
    EXPECT_EQ(ButtonNumberFromName("SpeedButton1"), 1);
    EXPECT_EQ(ButtonNumberFromName("SpeedButton9"), 9);
    EXPECT_EQ(ButtonNumberFromName("SpeedButton20"), 20);
    EXPECT_EQ(ButtonNumberFromName("SpeedButton0"), 1);
    EXPECT_EQ(ButtonNumberFromName("SpeedButton-1"), 1);
    EXPECT_EQ(ButtonNumberFromName("SpeedButton+7"), 7);
    EXPECT_EQ(ButtonNumberFromName("SpeedButton 5"), 5);
    for (const char* name : {"SpeedButton", "SPNext", "SpeedButtonX", "SpeedButton-", "SpeedButton1X"})
        EXPECT_THROW(ButtonNumberFromName(name), EError) << name;
}

// Row is (button + 1) / 2, and odd buttons mean known. Rows 1, 3, 7 and 10 set mask bits 0, 2, 6
// and 9. Buttons outside 1 to 20 throw.
TEST_F(PageFlowTest, AnswerButtonsPairUpIntoRows)
{
    struct TCase {
        int32_t Button;
        int32_t Row;
        bool Known;
    };
    for (const TCase& c : {TCase{1, 1, true}, TCase{2, 1, false}, TCase{5, 3, true}, TCase{14, 7, false},
                           TCase{19, 10, true}, TCase{20, 10, false}}) {
        SCOPED_TRACE(c.Button);
        const TAnswerMark mark = Flow.Answer(c.Button).value();
        EXPECT_EQ(mark.Row, c.Row);
        EXPECT_EQ(mark.Known, c.Known);
        EXPECT_EQ(Flow.AnswerCodes()[c.Row - 1], c.Known ? AnswerKnown : AnswerNotKnown);
        EXPECT_TRUE(Flow.AnsweredMask() & (1 << (c.Row - 1)));
    }
    EXPECT_EQ(Flow.AnsweredMask(), 0x1 | 0x4 | 0x40 | 0x200);
    EXPECT_THROW(Flow.Answer(21), EError);
    EXPECT_THROW(Flow.Answer(0), EError);
}

// Buttons 3 and 4 both answer row 2, and the last click wins. The mask bit stays set.
TEST_F(PageFlowTest, ChangingAnAnswerOverwritesItsCode)
{
    Flow.Answer(3);
    Flow.Answer(4);
    EXPECT_EQ(Flow.AnswerCodes()[1], AnswerNotKnown);
    Flow.Answer(3);
    EXPECT_EQ(Flow.AnswerCodes()[1], AnswerKnown);
    EXPECT_EQ(Flow.AnsweredMask(), 0x2);
}

TEST_F(PageFlowTest, ANewPageIsRevealedRowByRowFromTheFirst)
{
    EXPECT_TRUE(Flow.PageRevealed());
    EXPECT_THROW(Flow.RevealNextRow(), EError);

    // After NextPage no rows are shown, and each RevealNextRow returns the row it just showed.
    AnswerAll(true);
    Flow.NextPage();
    EXPECT_EQ(Flow.RevealedRows(), 0);
    for (int32_t row = 1; row <= 4; ++row)
        EXPECT_EQ(Flow.RevealNextRow(), row);
    EXPECT_FALSE(Flow.PageRevealed());

    // A restart in the middle of a reveal shows its page from the top.
    Flow.Restart();
    EXPECT_EQ(Flow.RevealedRows(), 0);
    for (int32_t row = 1; row <= PageSize; ++row)
        EXPECT_EQ(Flow.RevealNextRow(), row);
    EXPECT_TRUE(Flow.PageRevealed());
}

// Until the reveal reaches a row, it still shows the page before: neither of
// its buttons takes an answer, and the row's code stays what it was.
TEST_F(PageFlowTest, ARowTakesNoAnswerUntilItShowsItsWord)
{
    // The previous page's codes remain. Buttons of rows not yet shown return an empty optional and
    // change nothing, so the mask counts only rows both shown and answered.
    AnswerAll(true);
    Flow.NextPage();
    for (int32_t shown = 0; shown < PageSize; ++shown) {
        SCOPED_TRACE(shown);
        for (int32_t button = 2 * shown + 1; button <= AnswerButtonCount; ++button)
            EXPECT_FALSE(Flow.Answer(button)) << "button " << button;
        EXPECT_EQ(Flow.AnsweredMask(), (1 << shown) - 1);
        EXPECT_EQ(Flow.AnswerCodes()[static_cast<size_t>(shown)], AnswerKnown);

        Flow.RevealNextRow();
        EXPECT_TRUE(Flow.Answer(2 * shown + 2));
        EXPECT_EQ(Flow.AnswerCodes()[static_cast<size_t>(shown)], AnswerNotKnown);
    }
    EXPECT_TRUE(Flow.PageComplete());
}

TEST_F(PageFlowTest, ARowClickedBeforeItsRevealStillNeedsItsAnswer)
{
    // A click on row 10 before it is shown is lost, so nine answers still leave the page
    // incomplete.
    Flow.Restart();
    EXPECT_FALSE(Flow.Answer(19));
    RevealPage();
    for (int32_t row = 1; row <= 9; ++row)
        Flow.Answer(2 * row - 1);
    Flow.NextPage();
    EXPECT_THAT(SideWindows.Calls, ElementsAre(IncompletePrompt));
    EXPECT_EQ(Flow.AnswerCodes()[9], AnswerNone);
    EXPECT_EQ(Flow.PageCount(), 0);
}

// An incomplete page keeps its words, calls nothing more on the view, and keeps the nine mask bits
// 0x1FF.
TEST_F(PageFlowTest, AnIncompletePageAsksForTheRestAndStays)
{
    for (int32_t row = 1; row <= 9; ++row)
        Flow.Answer(2 * row - 1);
    const TPageWords before = Flow.Words();
    Flow.NextPage();
    EXPECT_THAT(SideWindows.Calls, ElementsAre(IncompletePrompt));
    EXPECT_EQ(Flow.PageCount(), 0);
    EXPECT_FALSE(Flow.PageComplete());
    EXPECT_EQ(Flow.Words(), before);
    EXPECT_THAT(View.Calls, ElementsAre("RevealPage"));
    EXPECT_EQ(Flow.AnsweredMask(), 0x1FF);
}

// A submitted page clears the row buttons, rolls the new estimate, then reveals the next page. Ten
// known answers move Nc from 4000 to 6000.
TEST_F(PageFlowTest, ACompletePageIsSubmittedAndTheNextPlanned)
{
    AnswerAll(true);
    EXPECT_TRUE(Flow.PageComplete());
    Flow.NextPage();
    EXPECT_THAT(View.Calls, ElementsAre("RevealPage", "ResetRowButtons", "StartRoll", "RevealPage"));
    EXPECT_THAT(View.Rolls, ElementsAre(4000));
    EXPECT_EQ(Flow.PageCount(), 1);
    EXPECT_EQ(Flow.AnsweredMask(), 0);
    EXPECT_FALSE(Flow.PageComplete());
    EXPECT_EQ(Flow.Estimator().Answered(), 10);
    // All ten known moves the range up: the second page is drawn from 6000.
    EXPECT_EQ(Flow.Estimator().Nc(), 6000);
    EXPECT_TRUE(SideWindows.Calls.empty());

    // The codes stay until overwritten, but the new page must be answered
    // in full again.
    EXPECT_THAT(Flow.AnswerCodes(), Each(AnswerKnown));
    Flow.NextPage();
    EXPECT_THAT(SideWindows.Calls, ElementsAre(IncompletePrompt));
    EXPECT_EQ(Flow.PageCount(), 1);
}

TEST_F(PageFlowTest, AllUnknownFirstPageEstimatesZero)
{
    // Ten unknown answers give an estimate of 0 and move Nc down to 2000.
    AnswerAll(false);
    Flow.NextPage();
    EXPECT_THAT(View.Rolls, ElementsAre(0));
    EXPECT_EQ(Flow.Estimator().Nc(), 2000);
}

TEST_F(PageFlowTest, MilestonesFollowTheRollsOfEveryFifthPage)
{
    // Every third page is answered all unknown. The prompts carry each milestone page's roll
    // estimate, and page 20 adds the offer after its prompt.
    for (int page = 1; page <= 25; ++page)
        TakePage(page % 3 != 0);
    auto after = [this](int page) { return std::to_string(View.Rolls[static_cast<size_t>(page - 1)]); };
    // Only the twentieth page offers the leaderboard, after its prompt.
    EXPECT_THAT(SideWindows.Calls,
                ElementsAre("prompt 获得一个很粗糙的估计量为：" + after(5) + "|您可以继续测试以获得较为精确估计",
                            "prompt 获得一个大概的估计量为：" + after(10) + "|您可以继续测试以获得较为精确估计",
                            "prompt 获得一个较为合适的估计量为：" + after(15) + "|",
                            "prompt 获得一个合适的估计量为：" + after(20) + "|您可以停止测试了", "offer " + after(20),
                            "prompt 获得一个真实的估计量为：" + after(25) + "|您可以停止测试了"));
}

TEST_F(PageFlowTest, AFailedWordBankStopsTheSessionForGood)
{
    // Clearing WordBankOk makes NextPage show the error message instead of rolling or counting the
    // page. Restart does not set it back, so every later attempt shows the message again.
    AnswerAll(true);
    State.WordBankOk = false;
    Flow.NextPage();
    EXPECT_THAT(Messages.Shown, ElementsAre("信息: 系统文件出错！！！"));
    EXPECT_EQ(Flow.PageCount(), 0);
    EXPECT_TRUE(View.Rolls.empty());
    EXPECT_TRUE(SideWindows.Calls.empty());

    Flow.Restart();
    EXPECT_FALSE(State.WordBankOk);
    AnswerAll(true);
    Flow.NextPage();
    EXPECT_EQ(Messages.Shown.size(), 2u);
    EXPECT_EQ(Flow.PageCount(), 0);
}

TEST_F(PageFlowTest, RestartBeginsAFreshSession)
{
    for (int page = 1; page <= 3; ++page)
        TakePage(true);
    AnswerAll(false);
    View.Calls.clear();

    // Restart stops the roll ticks before resetting the buttons and chart, then reveals a fresh
    // page with the estimator back at 4000 and a width of 400.
    Flow.Restart();
    EXPECT_THAT(View.Calls, ElementsAre("ResetRollTicks", "ResetRowButtons", "ResetChart", "RevealPage"));
    EXPECT_EQ(Flow.PageCount(), 0);
    EXPECT_THAT(Flow.AnswerCodes(), Each(AnswerNone));
    EXPECT_EQ(Flow.AnsweredMask(), 0);
    EXPECT_EQ(Flow.Estimator().Answered(), 0);
    EXPECT_EQ(Flow.Estimator().Nc(), 4000);
    EXPECT_EQ(Flow.Estimator().Width(), 400);
    // The page answered in full before the restart does not count for the
    // new one.
    EXPECT_FALSE(Flow.PageComplete());
    Flow.NextPage();
    EXPECT_THAT(SideWindows.Calls, ElementsAre(IncompletePrompt));
}

TEST_F(PageFlowTest, ARollEndingAfterARestartShowsNoMilestone)
{
    // Five pages are submitted without ending their rolls. After Restart the page count is zero,
    // so the late RollEnded for page five brings no prompt.
    for (int page = 1; page <= 5; ++page) {
        AnswerAll(true);
        Flow.NextPage();
    }
    Flow.Restart();
    Flow.RollEnded(View.Rolls.back());
    EXPECT_TRUE(SideWindows.Calls.empty());
}

TEST_F(PageFlowTest, TheOfferComesAgainTwentyPagesAfterARestart)
{
    for (int page = 1; page <= 20; ++page)
        TakePage(true);
    Flow.Restart();
    for (int page = 1; page <= 20; ++page)
        TakePage(true);
    // rfind at position 0 checks for the "offer " prefix, so only offers are counted, once for
    // each twenty pages.
    EXPECT_EQ(std::count_if(SideWindows.Calls.begin(), SideWindows.Calls.end(),
                            [](const std::string& call) { return call.rfind("offer ", 0) == 0; }),
              2);
}

} // namespace
