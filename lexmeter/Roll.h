#pragma once
// The rolling number: before a new estimate settles, the number label runs
// through twenty random values near it, one per tick.

#include <cstdint>

#include "Cabe.h"

// The random values shown are Base ... Base + Span - 1.
struct TRollRange {
    int32_t Base = 0;
    int32_t Span = 0;
};

TRollRange RollRange(int32_t estimate);

class TRoll {
public:
    static constexpr int32_t Ticks = 20;

    // Begins a roll towards `estimate`, anew if one is running.
    void Start(int32_t estimate);
    // Sets the tick counter back to 0 (restart of the session).
    void ResetTicks() { Counter_ = 0; }

    // One tick: returns the number to show. The tick after the twentieth
    // random number shows the target and ends the roll (Finished).
    int32_t Tick(const TRandomBelow& random);
    bool Finished() const { return Finished_; }
    int32_t Target() const { return Target_; }
    int32_t Counter() const { return Counter_; }

private:
    int32_t Target_ = 0;
    int32_t Counter_ = 0;
    TRollRange Range_;
    bool Finished_ = false;
};
