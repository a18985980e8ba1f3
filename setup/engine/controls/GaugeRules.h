// The progress gauge's numbers: its range rules, its text and how far its
// bar reaches.
#pragma once

#include <cstdint>
#include <string>

#include "Error.h"

// Rounded a × b ÷ c as the platform's MulDiv does it, with 64-bit operands
// so that the differences of a wide range fit; false when c is 0 or the
// result does not fit 32 bits.
bool MulDivChecked(std::int64_t a, std::int64_t b, std::int64_t c, int& result);

class TGaugeRange {
public:
    int MinValue() const { return Min_; }
    int MaxValue() const { return Max_; }
    int Progress() const { return Progress_; }
    // Each returns whether anything changed; a value outside the range
    // raises EError "Value must be between %d and %d".
    bool SetMinValue(int value);
    bool SetMaxValue(int value);
    // Clamped into the range.
    bool SetProgress(int value);

    // "50 %", "0 %" for an empty range, "?" when it cannot be computed.
    std::string Text() const;
    int FilledWidth(int innerWidth) const;

private:
    int Min_ = 0;
    int Max_ = 100;
    int Progress_ = 0;
};
