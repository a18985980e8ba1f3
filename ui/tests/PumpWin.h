#pragma once
// For tests of windows: runs the thread's message loop, timers included,
// until a condition holds or the time is up.

#include <windows.h>

#include "FormWin.h"

// Returns whether `done` came true within `milliseconds`.
template <class F>
bool PumpUntil(F done, DWORD milliseconds = 5000)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > milliseconds)
            return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchUiMessage(msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}
