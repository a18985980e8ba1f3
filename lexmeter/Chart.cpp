/*
 * Keeps the chart's bars in pixel terms: M_[k] and Colors_[k] belong to bar k (1 is the newest),
 * W_[k] are the widths (0 is the newest), M_[0] is the tallest height, and S_ is the estimate
 * units per pixel. AddEstimateToChart shifts older bars back one slot and enters the new one;
 * Picture turns the slots into rectangles from oldest to newest.
 */
#include "Chart.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t RoundEven(long double value)
{
    return static_cast<int32_t>(nearbyintl(value));
}

} // namespace

TChart::TChart(int32_t width, int32_t height) : Width_(width), Height_(height) {}

void TChart::ResetChart()
{
    N_ = 0;
    S_ = 0;
    M_.fill(0);
    W_.fill(0);
    Colors_.fill({});
}

void TChart::AddEstimateToChart(int32_t e, const TRandomBelow& random)
{
    // A new bar while each still gets two pixels per eighth of the picture;
    // otherwise the oldest drops out.
    if (static_cast<double>(Width_) / ((N_ + 1) * 8) >= 2 && N_ < Capacity)
        ++N_;

    W_[0] = static_cast<double>(Width_) / 8;
    // Each older bar is 6/7 as wide as the next newer one: for a width of 400, 50, then about
    // 42.9.
    for (int32_t k = 1; k < N_; ++k)
        W_[static_cast<size_t>(k)] = W_[static_cast<size_t>(k - 1)] * 6 / 7;

    // Taken before the shift, so NextColor still finds the previous newest colour in slot 1.
    const TRgb color = NextColor(random);
    // When the count did not grow, slot N_ is overwritten and the oldest bar is lost.
    for (int32_t k = N_ - 1; k >= 1; --k) {
        M_[static_cast<size_t>(k + 1)] = M_[static_cast<size_t>(k)];
        Colors_[static_cast<size_t>(k + 1)] = Colors_[static_cast<size_t>(k)];
    }
    Colors_[1] = color;

    if (S_ < 1)
        S_ = 1;
    M_[1] = e / S_;
    if (M_[1] > M_[0])
        M_[0] = M_[1];
    // ScaleDown brings the tallest bar to three quarters of the height and raises S_ to match, so
    // M_[1]*S_ still gives e: a height of 200 and an e of 300 give d 0.5, S_ 2 and M_[1] 150.
    if (Height_ <= M_[0])
        ScaleDown();
}

TRgb TChart::NextColor(const TRandomBelow& random) const
{
    // N_ has already been counted, so 1 means the first bar.
    if (N_ == 1)
        return {0, 0, 255};
    // The bars drift from blue through violet to red.
    const TRgb previous = Colors_[1];
    TRgb color = previous;
    color.Red = std::min(previous.Red + random(50), 255);
    if (color.Red == 255)
        color.Blue = std::max(previous.Blue - random(50), 0);
    return color;
}

void TChart::ScaleDown()
{
    const double d = 3.0 * Height_ / (4 * M_[0]);
    S_ /= d;
    for (int32_t k = 0; k <= N_; ++k)
        M_[static_cast<size_t>(k)] *= d;
}

long double TChart::Gap() const
{
    if (N_ <= 7)
        return static_cast<long double>(Width_) / 64;
    return static_cast<long double>(Width_) / (N_ + 1) / 8;
}

TChartPicture TChart::Picture() const
{
    TChartPicture picture;
    const long double gap = Gap();
    long double start = gap;
    for (int32_t p = 1; p <= N_; ++p) {
        // p 1 takes slot N_, the oldest, so the newest ends at the right, and NewestStart is left
        // at the newest bar's start.
        const auto k = static_cast<size_t>(N_ - p + 1);
        const long double width = W_[k - 1];
        picture.Bars.push_back({RoundEven(start), RoundEven(Height_ - static_cast<long double>(M_[k])),
                                RoundEven(start + width), Height_, Colors_[k]});
        picture.NewestStart = start;
        start += width + gap;
    }
    return picture;
}

int32_t TChart::NewestEstimate() const
{
    return RoundEven(static_cast<long double>(M_[1]) * S_);
}

int32_t TChart::NumberLabelLeft(int32_t labelWidth) const
{
    return RoundEven(Picture().NewestStart) + RoundEven((static_cast<long double>(W_[0]) - labelWidth) / 2);
}
