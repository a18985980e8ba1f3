#pragma once
// The bar chart of a session's estimates: one bar per estimate, newest at
// the right, on a picture of fixed size. Older bars are narrower; all bars
// are scaled down together whenever the tallest would leave the top quarter
// of the picture. This is the chart's arithmetic; the test window draws it.

#include <array>
#include <cstdint>
#include <vector>

#include "Cabe.h"

struct TRgb {
    int32_t Red = 0;
    int32_t Green = 0;
    int32_t Blue = 0;
};

// One bar in the picture's pixels: from Left up to Right, from Top down to
// Bottom (the picture's bottom edge).
struct TBar {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    TRgb Color;
};

// What DrawChart draws: the bars from left (oldest) to right (newest), and
// where the newest one starts.
struct TChartPicture {
    std::vector<TBar> Bars;
    long double NewestStart = 0;
};

class TChart {
public:
    static constexpr int32_t Capacity = 100;

    TChart(int32_t width, int32_t height);

    // Enters estimate e as the newest bar; `random` picks the colour drift.
    void AddEstimateToChart(int32_t e, const TRandomBelow& random);
    void ResetChart();

    // The bars to draw; none while the chart is empty.
    TChartPicture Picture() const;
    // The newest estimate, taken back from its bar: round(M[1] x S).
    int32_t NewestEstimate() const;
    // Left of the number label, relative to the picture, for a label of
    // the given width centred on the newest bar.
    int32_t NumberLabelLeft(int32_t labelWidth) const;

    int32_t Count() const { return N_; }
    double Scale() const { return S_; }
    // Height in pixels of bar k: 1 the newest, Count() the oldest; 0 gives
    // the tallest height entered since the last reset.
    double BarHeight(int32_t k) const { return M_[static_cast<size_t>(k)]; }
    // Width in pixels of bar k: 0 the newest.
    double BarWidth(int32_t k) const { return W_[static_cast<size_t>(k)]; }
    // Colour of bar k, numbered as for BarHeight.
    TRgb BarColor(int32_t k) const { return Colors_[static_cast<size_t>(k)]; }

private:
    long double Gap() const;
    TRgb NextColor(const TRandomBelow& random) const;
    void ScaleDown();

    int32_t Width_;
    int32_t Height_;
    int32_t N_ = 0;
    double S_ = 0;
    std::array<double, Capacity + 1> M_{};
    std::array<double, Capacity> W_{};
    std::array<TRgb, Capacity + 1> Colors_{};
};
