// The two named events with which the sweep holds a run inside the test
// library's self-registration: the library signals "held" and waits for
// "hold" (created unsignalled by the driver) before it goes on. Without
// the driver's events the library does not wait.
#pragma once

inline constexpr const char* SweepHoldEvent = "LexigageSweepHold";
inline constexpr const char* SweepHeldEvent = "LexigageSweepHeld";
