// Bounded waiting for something another process does.
#pragma once

#include <chrono>
#include <functional>

namespace uidriver {

// Asks done() every 50 ms until it says yes or timeout has passed; answers
// whether it said yes. done() is asked at least once, also for a zero timeout.
bool PollUntil(std::chrono::milliseconds timeout, const std::function<bool()>& done);

} // namespace uidriver
