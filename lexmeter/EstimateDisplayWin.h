#pragma once
// The estimate display on the test window: the bar chart drawn into
// `wordpic`, the number label `lbWordnum` that rolls through random values
// (Timer3) before settling on a new estimate and then alternates with the
// word "词汇量" (Timer4). The end of each roll is handed back to the window.

#include <functional>

#include "Chart.h"
#include "ImageWin.h"
#include "LabelWin.h"
#include "Roll.h"
#include "TimerWin.h"

class TEstimateDisplay {
public:
    TEstimateDisplay(TImage& wordpic, TLabel& lbWordnum, TTimer& timer3, TTimer& timer4, TRandomBelow random,
                     std::function<void(int32_t estimate)> rollEnded);

    // Enters the estimate into the chart, beeps and starts the roll.
    void StartRoll(int32_t estimate);
    // Empties the chart and hides the number.
    void ResetChart();
    void ResetRollTicks() { Roll_.ResetTicks(); }
    // Fills the whole picture with the chart's ground.
    void FillPicture();
    // Draws every bar and puts the number beneath the newest.
    void DrawChart();

    // Timer3: one step of the roll.
    void RollTick();
    // Timer4: the number label alternates between the word and the number.
    void ToggleNumber();

    const TChart& Chart() const { return Chart_; }

private:
    // Shows `text` in the number label, keeping the label's centre.
    void ShowNumber(const std::string& text);

    TImage& Wordpic_;
    TLabel& Number_;
    TTimer& Timer3_;
    TTimer& Timer4_;
    TRandomBelow Random_;
    std::function<void(int32_t)> RollEnded_;
    TChart Chart_;
    TRoll Roll_;
};
