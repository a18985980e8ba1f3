#pragma once
// The course of a test session in the test window: the answers of the page
// on show, the page count, moving on to the next page (estimate, roll, new
// words), the milestone messages and restarting. The window's controls are
// reached through TPageView, the other windows through TSideWindows.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Cabe.h"
#include "MessageSink.h"
#include "ProgramState.h"
#include "SideWindows.h"

// What the page flow asks of the test window's controls.
class TPageView {
public:
    virtual ~TPageView() = default;
    // Releases every answer button that is down.
    virtual void ResetRowButtons() = 0;
    // Starts revealing the newly planned page: RevealNextRow, one row a tick,
    // from the first row to the last.
    virtual void RevealPage() = 0;
    // Presents a new estimate: a new chart bar and the rolling number.
    virtual void StartRoll(int32_t estimate) = 0;
    // Sets the roll's tick counter back to 0.
    virtual void ResetRollTicks() = 0;
    // Clears the chart and hides the number.
    virtual void ResetChart() = 0;
};

// Makes the random source of a new estimator.
using TRandomFactory = std::function<TRandomBelow()>;

// An answer as the window shows it: the row (1 to 10) and whether the
// left ("认识", known) button was pressed.
struct TAnswerMark {
    int32_t Row;
    bool Known;
};

constexpr int32_t AllRowsAnswered = 0x3FF;
constexpr int32_t AnswerButtonCount = 2 * PageSize;
extern const char* const IncompletePageText;

// The number of an answer button, from its name "SpeedButton<n>": the one or
// two characters after "SpeedButton"; 0 or less counts as 1.
int32_t ButtonNumberFromName(const std::string& name);

class TPageFlow {
public:
    TPageFlow(TProgramState& state, TWordSource& words, TRandomFactory newRandom, TPageView& view,
              TSideWindows& sideWindows, TMessageSink& messages);

    // The window's creation: a fresh session whose first page is planned.
    void Start(const std::string& programDir);
    // Shows the next row of the page being revealed; returns its number.
    int32_t RevealNextRow();
    // Answer button `buttonNumber` (1 to 20) was pressed. A row takes no
    // answer until it shows its word: until then it still shows the page
    // before, and the answer would be recorded for a word nobody has seen.
    std::optional<TAnswerMark> Answer(int32_t buttonNumber);
    // The next-page button was pressed.
    void NextPage();
    // The roll of `estimate` has ended: the milestone step.
    void RollEnded(int32_t estimate);
    // A new session; the word-bank flag stays as it is.
    void Restart();

    const TPageWords& Words() const { return Words_; }
    // Word `row` (1 to 10) without surrounding blanks.
    std::string RevealedWord(int32_t row) const;
    // Rows 1 to RevealedRows() show the words of the page; the others still
    // show the page before.
    int32_t RevealedRows() const { return RevealedRows_; }
    bool PageRevealed() const { return RevealedRows_ == PageSize; }
    const TPageCodes& AnswerCodes() const { return AnswerCodes_; }
    int32_t AnsweredMask() const { return AnsweredMask_; }
    bool PageComplete() const { return PageComplete_; }
    int32_t PageCount() const { return PageCount_; }
    const TCabe& Estimator() const { return *Estimator_; }

private:
    void NewSession();
    void PlanNextPage();
    void SubmitPage();
    void ShowPrompt(const std::string& line1, const std::string& line2);

    TProgramState& State_;
    TWordSource& WordSource_;
    TRandomFactory NewRandom_;
    TPageView& View_;
    TSideWindows& SideWindows_;
    TMessageSink& Messages_;

    std::unique_ptr<TCabe> Estimator_;
    TPageWords Words_;
    int32_t RevealedRows_ = 0;
    TPageCodes AnswerCodes_{};
    int32_t AnsweredMask_ = 0;
    bool PageComplete_ = false;
    int32_t PageCount_ = 0;
};
