/*
 * Chooses the values a roll shows and steps a roll through its ticks.
 */
#include "Roll.h"

#include <algorithm>

TRollRange RollRange(int32_t e)
{
    if (e >= 10000) {
        // For example, 12000 gives values 10000 to 16999, and 1500 gives 1000 to 2499.
        const int32_t base = std::max(e - 5000, 10000);
        return {base, e + 5000 - base};
    }
    if (e >= 1000) {
        const int32_t base = std::max(e - 1000, 1000);
        // Capped at 9999, so 9500 gives base 8500 and span 1499.
        return {base, std::min(e + 1000, 9999) - base};
    }
    if (e >= 100)
        return {100, 900};
    if (e >= 10)
        return {10, 90};
    return {0, 10};
}

void TRoll::Start(int32_t estimate)
{
    Target_ = estimate;
    Counter_ = 0;
    Range_ = RollRange(estimate);
    Finished_ = false;
}

int32_t TRoll::Tick(const TRandomBelow& random)
{
    // Ticks 1 to 20 show random values; the 21st shows the target and finishes the roll.
    if (Counter_ < Ticks) {
        ++Counter_;
        return Range_.Base + random(Range_.Span);
    }
    Finished_ = true;
    return Target_;
}
