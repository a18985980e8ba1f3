#pragma once
// The test window: one page of ten words at a time, each with its pair of
// answer buttons, the next-page button, the estimate display and the side
// buttons for help, leaderboard, restart and leaving. The session's logic
// is TPageFlow's; this class lays out the controls and shows what happens.

#include <array>
#include <memory>

#include "BevelWin.h"
#include "EstimateDisplayWin.h"
#include "FormWin.h"
#include "ImageWin.h"
#include "LabelWin.h"
#include "PageFlow.h"
#include "SpeedButtonWin.h"
#include "TimerWin.h"

class TtestForm1 : public TForm, private TPageView {
public:
    TtestForm1(TProgramState& state, TWordSource& words, TSideWindows& sideWindows, TMessageSink& messages,
               TRandomFactory newRandom = ClockSeededRandom);

    const TPageFlow& Flow() const { return Flow_; }
    const TEstimateDisplay& Display() const { return Display_; }

    // The controls, named as the window's design names them.
    std::vector<std::unique_ptr<TBevel>> Bevels;
    TImage Image1;
    TImage Image2;
    TImage Image3;
    TImage sPic;
    TImage wordpic;
    TLabel lbWordnum;
    std::array<std::unique_ptr<TLabel>, PageSize> WordLabels;                   // Label1 ... Label10
    std::array<std::unique_ptr<TSpeedButton>, AnswerButtonCount> AnswerButtons; // SpeedButton1 ... 20
    TLabel Label11;
    TSpeedButton SPNext;
    TSpeedButton SpeedButton21;
    TSpeedButton SpeedButton22;
    TSpeedButton SpeedButton23;
    TSpeedButton SpeedButton24;
    TTimer Timer1;
    TTimer Timer3;
    TTimer Timer4;

private:
    void FormCreate();
    void SpeedButton1Click(TComponent& sender);
    void SPNextClick();
    void Timer1Timer();
    void Timer3Timer();
    void Timer4Timer();
    void SpeedButton21Click();
    void SpeedButton22Click();
    void SpeedButton23Click();
    void SpeedButton24Click();

    void MakeBevels();
    void MakeRows();
    void LoadPictures();
    void WireEvents();
    TSpeedButton& AnswerButton(int32_t number) { return *AnswerButtons[static_cast<size_t>(number - 1)]; }
    TLabel& WordLabel(int32_t row) { return *WordLabels[static_cast<size_t>(row - 1)]; }
    // Shows the captions of row `row`'s buttons, without marks.
    void ClearRowMarks(int32_t row);

    // TPageView
    void ResetRowButtons() override;
    void RevealPage() override;
    void StartRoll(int32_t estimate) override { Display_.StartRoll(estimate); }
    void ResetRollTicks() override { Display_.ResetRollTicks(); }
    void ResetChart() override { Display_.ResetChart(); }

    TSideWindows& SideWindows_;
    TEstimateDisplay Display_;
    TPageFlow Flow_;
};
