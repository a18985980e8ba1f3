/*
 * Runs a test session on a TCabe estimator. Start and Restart open a session and plan a page,
 * which the view then reveals row by row. Answer stores each revealed row's code and sets that
 * row's bit in AnsweredMask_. NextPage proceeds only once all ten bits are set: it counts the
 * page, submits the codes to start the roll and plans the next page. RollEnded then shows any
 * milestone due for that count.
 */
#include "PageFlow.h"

#include <algorithm>

#include "Error.h"
#include "Milestones.h"
#include "TrimBlanks.h"
#include "WordBank.h"

const char* const IncompletePageText = "请先选择完所有的词汇";

namespace {

constexpr size_t ButtonNumberStart = 11; // after "SpeedButton"

} // namespace

int32_t ButtonNumberFromName(const std::string& name)
{
    // A sign and one or two digits, and nothing else.
    const std::string digits = TrimBlanks(name.size() > ButtonNumberStart ? name.substr(ButtonNumberStart, 2) : "");
    const size_t first = !digits.empty() && (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
    const bool isNumber =
        digits.size() > first && std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(first), digits.end(),
                                             [](char c) { return c >= '0' && c <= '9'; });
    if (!isNumber)
        throw EError("'" + name + "' is not the name of an answer button");
    int32_t number = 0;
    for (size_t i = first; i < digits.size(); ++i)
        number = number * 10 + (digits[i] - '0');
    // A non-positive result becomes 1, so "SpeedButton-3" and "SpeedButton0" both give 1.
    return number > 0 && digits[0] != '-' ? number : 1;
}

TPageFlow::TPageFlow(TProgramState& state, TWordSource& words, TRandomFactory newRandom, TPageView& view,
                     TSideWindows& sideWindows, TMessageSink& messages)
    : State_(state), WordSource_(words), NewRandom_(std::move(newRandom)), View_(view), SideWindows_(sideWindows),
      Messages_(messages)
{}

void TPageFlow::Start(const std::string& programDir)
{
    State_.WordBankOk = true;
    State_.ProgramDir = programDir;
    NewSession();
    PlanNextPage();
}

void TPageFlow::NewSession()
{
    AnswerCodes_.fill(AnswerNone);
    AnsweredMask_ = 0;
    // A page completed before a restart must not carry over to the new
    // session's first page, whose rows are all unanswered.
    PageComplete_ = false;
    PageCount_ = 0;
    // Each session gets a fresh estimator with its own new random source.
    Estimator_ = std::make_unique<TCabe>(WordSource_, NewRandom_());
}

void TPageFlow::PlanNextPage()
{
    // Words_ is overwritten with the new page; RevealedRows_ at 0 means every row still shows the
    // previous words.
    Estimator_->PlanPage(Words_);
    RevealedRows_ = 0;
    View_.RevealPage();
}

std::string TPageFlow::RevealedWord(int32_t row) const
{
    return TrimBlanks(Words_.at(static_cast<size_t>(row - 1)));
}

int32_t TPageFlow::RevealNextRow()
{
    if (PageRevealed())
        throw EError("Every row of the page is shown already");
    return ++RevealedRows_;
}

std::optional<TAnswerMark> TPageFlow::Answer(int32_t buttonNumber)
{
    if (buttonNumber < 1 || buttonNumber > AnswerButtonCount)
        throw EError("There is no answer button " + std::to_string(buttonNumber));
    // Buttons come in pairs per row, and the odd one means known: button 7 is row 4 known, and
    // button 8 is row 4 not known.
    const TAnswerMark mark{(buttonNumber + 1) / 2, buttonNumber % 2 == 1};
    // An answer for an unrevealed row is dropped, and nothing is recorded.
    if (mark.Row > RevealedRows_)
        return std::nullopt;
    AnswerCodes_[static_cast<size_t>(mark.Row - 1)] = mark.Known ? AnswerKnown : AnswerNotKnown;
    // Answering a row again replaces its code; the bit is already set.
    AnsweredMask_ |= 1 << (mark.Row - 1);
    // Once set, PageComplete_ stays true until NextPage or a new session clears it.
    if (AnsweredMask_ == AllRowsAnswered)
        PageComplete_ = true;
    return mark;
}

void TPageFlow::NextPage()
{
    // While the word bank is broken, no page advances, even a complete one.
    if (!State_.WordBankOk) {
        Messages_.ShowMessage(WordBankErrorText, WordBankErrorCaption);
        return;
    }
    if (!PageComplete_) {
        ShowPrompt(IncompletePageText, "");
        return;
    }
    // The codes are not cleared here; the next page's answers overwrite them all, since every row
    // must be answered before the page is submitted.
    PageComplete_ = false;
    View_.ResetRowButtons();
    AnsweredMask_ = 0;
    // The count rises before the roll starts, so RollEnded sees this page included: the fifth page
    // gives count 5 and the first milestone.
    ++PageCount_;
    SubmitPage();
    PlanNextPage();
}

void TPageFlow::SubmitPage()
{
    View_.StartRoll(Estimator_->RecordPage(AnswerCodes_));
}

void TPageFlow::RollEnded(int32_t estimate)
{
    // Only counts that are multiples of 5 yield a milestone; at 20 the prompt is shown first, and
    // the leaderboard offer comes after it is dismissed.
    const std::optional<TMilestone> milestone = MilestoneAfter(PageCount_, estimate);
    if (!milestone)
        return;
    ShowPrompt(milestone->Line1, milestone->Line2);
    if (milestone->OfferLeaderboard)
        SideWindows_.OfferLeaderboardEntry(estimate);
}

void TPageFlow::ShowPrompt(const std::string& line1, const std::string& line2)
{
    State_.PromptLine1 = line1;
    State_.PromptLine2 = line2;
    SideWindows_.ShowPrompt();
}

void TPageFlow::Restart()
{
    // The roll's ticks are reset before the new session, so a roll still running restarts its
    // count.
    View_.ResetRollTicks();
    NewSession();
    View_.ResetRowButtons();
    View_.ResetChart();
    PlanNextPage();
}
