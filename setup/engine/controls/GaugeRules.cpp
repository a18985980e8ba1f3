/*
 * Keeps the gauge's range and progress under the rule Min ≤ Progress ≤ Max. Each setter reports
 * whether it changed anything. A minimum or maximum that would cross the other bound throws before
 * any field changes. Text and FilledWidth scale progress within the range by MulDivChecked. They
 * take the differences in 64 bits, so even a range from INT_MIN to INT_MAX divides without
 * overflow.
 */
#include "GaugeRules.h"

#include <cstdint>
#include <limits>

#include "Error.h"
#include "FormatText.h"

namespace {

const char* const OutOfRange = "Value must be between %d and %d";

} // namespace

bool MulDivChecked(std::int64_t a, std::int64_t b, std::int64_t c, int& result)
{
    if (c == 0)
        return false;
    // The factors are an int-sized multiplier and a difference of two ints, so their product fits
    // 64 bits.
    std::int64_t numerator = a * b;
    std::int64_t denominator = c;
    // The sign moves to the numerator, so the rounding below only looks at the numerator's sign.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // Halves round away from zero.
    const std::int64_t quotient =
        numerator >= 0 ? (numerator + denominator / 2) / denominator : -((-numerator + denominator / 2) / denominator);
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
        return false;
    result = static_cast<int>(quotient);
    return true;
}

bool TGaugeRange::SetMinValue(int value)
{
    if (value == Min_)
        return false;
    if (value > Max_)
        throw EError(FormatText(OutOfRange, {-2147483647, Max_ - 1}));
    Min_ = value;
    // Progress is pulled up to the new minimum to keep it in range.
    if (Progress_ < Min_)
        Progress_ = Min_;
    return true;
}

bool TGaugeRange::SetMaxValue(int value)
{
    if (value == Max_)
        return false;
    if (value < Min_)
        throw EError(FormatText(OutOfRange, {Min_ + 1, 2147483647}));
    Max_ = value;
    if (Progress_ > Max_)
        Progress_ = Max_;
    return true;
}

bool TGaugeRange::SetProgress(int value)
{
    value = value < Min_ ? Min_ : value > Max_ ? Max_ : value;
    if (value == Progress_)
        return false;
    Progress_ = value;
    return true;
}

std::string TGaugeRange::Text() const
{
    // An empty range would divide by zero, so it shows "0 %".
    if (Min_ == Max_)
        return "0 %";
    int percent = 0;
    // Range 0..200 with progress 50 gives 100×50/200 = 25, shown as "25 %".
    if (!MulDivChecked(100, std::int64_t{Progress_} - Min_, std::int64_t{Max_} - Min_, percent))
        return "?";
    // At most five characters, which "100 %" fills exactly.
    return (std::to_string(percent) + " %").substr(0, 5);
}

int TGaugeRange::FilledWidth(int innerWidth) const
{
    int width = 0;
    // Inner width 200 at progress 25 of 0..100 fills 50 pixels.
    if (Min_ == Max_ || !MulDivChecked(innerWidth, std::int64_t{Progress_} - Min_, std::int64_t{Max_} - Min_, width))
        return 0;
    return width;
}
