/*
 * Ties the chart arithmetic to the test window's picture, label and two timers. StartRoll enters
 * the estimate and enables Timer3. Each RollTick shows the roll's next value; when the roll
 * finishes, it sets the final number, draws the chart, stops Timer3 and calls RollEnded_. Every
 * tick also enables Timer4, whose ToggleNumber swaps the label's text using the estimate kept in
 * the label's Tag.
 */
#include "EstimateDisplayWin.h"

#include "NumberLabel.h"

namespace {

const COLORREF ChartGround = RGB(192, 192, 255);

} // namespace

TEstimateDisplay::TEstimateDisplay(TImage& wordpic, TLabel& lbWordnum, TTimer& timer3, TTimer& timer4,
                                   TRandomBelow random, std::function<void(int32_t)> rollEnded)
    : Wordpic_(wordpic), Number_(lbWordnum), Timer3_(timer3), Timer4_(timer4), Random_(std::move(random)),
      RollEnded_(std::move(rollEnded)), Chart_(wordpic.Width(), wordpic.Height())
{}

void TEstimateDisplay::StartRoll(int32_t estimate)
{
    Chart_.AddEstimateToChart(estimate, Random_);
    MessageBeep(MB_OK);
    Roll_.Start(estimate);
    Timer3_.SetEnabled(true);
}

void TEstimateDisplay::FillPicture()
{
    Wordpic_.Canvas().FillRect({0, 0, Wordpic_.Width(), Wordpic_.Height()}, ChartGround);
    Wordpic_.Invalidate();
}

void TEstimateDisplay::ResetChart()
{
    // The picture is repainted only when bars were drawn.
    if (Chart_.Count() > 0) {
        FillPicture();
        Number_.SetVisible(false);
    }
    Chart_.ResetChart();
}

void TEstimateDisplay::DrawChart()
{
    if (Chart_.Count() == 0)
        return;
    FillPicture();
    // Hidden while the picture is redrawn, then shown again once it is placed beneath the newest
    // bar.
    Number_.SetVisible(false);
    TBitmap& canvas = Wordpic_.Canvas();
    for (const TBar& bar : Chart_.Picture().Bars)
        canvas.FillRect({bar.Left, bar.Top, bar.Right, bar.Bottom},
                        RGB(bar.Color.Red, bar.Color.Green, bar.Color.Blue));
    Wordpic_.Invalidate();

    // Tag keeps the estimate read back from the chart, for ToggleNumber.
    Number_.Tag = Chart_.NewestEstimate();
    Number_.SetBounds({Wordpic_.Left() + Chart_.NumberLabelLeft(Number_.Width()),
                       Wordpic_.Top() + Wordpic_.Height() - Number_.Height(), Number_.Width(), Number_.Height()});
    Number_.SetVisible(true);
}

void TEstimateDisplay::RollTick()
{
    const int32_t shown = Roll_.Tick(Random_);
    Timer4_.SetEnabled(true);
    if (!Roll_.Finished()) {
        ShowNumber(std::to_string(shown));
        return;
    }
    // Not recentred here, since DrawChart places the label anew.
    Number_.SetCaption(std::to_string(shown));
    DrawChart();
    Timer3_.SetEnabled(false);
    RollEnded_(shown);
}

void TEstimateDisplay::ToggleNumber()
{
    ShowNumber(ToggledNumberText(Number_.Caption(), Number_.Tag));
}

void TEstimateDisplay::ShowNumber(const std::string& text)
{
    // A new caption may change the label's width, so the new left edge is worked out from the old
    // left edge and both widths.
    const int oldWidth = Number_.Width();
    Number_.SetCaption(text);
    Number_.SetLeft(CentredLeft(Number_.Left(), oldWidth, Number_.Width()));
}
