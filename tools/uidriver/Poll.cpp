#include "Poll.h"

#include <thread>

namespace uidriver {

// Asks done() before testing the deadline, so a zero timeout still asks once, and measures time on
// the steady clock; the wait can overrun the timeout by one 50 ms sleep plus one call of done().
bool PollUntil(std::chrono::milliseconds timeout, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace uidriver
