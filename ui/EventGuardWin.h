#pragma once
// Event handlers run inside window and timer procedures, which the system
// calls; no exception may travel back into it. Handlers are therefore run
// through GuardEvent, which shows a failure's message and carries on with the
// message loop. A silent abort (already reported) is just dropped.

#include <utility>

// Shows the exception being handled; call only inside a catch block.
void ReportCurrentException() noexcept;

template <class F>
void GuardEvent(F&& handler) noexcept
{
    try {
        std::forward<F>(handler)();
    } catch (...) {
        ReportCurrentException();
    }
}
