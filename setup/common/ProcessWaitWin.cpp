#include "ProcessWaitWin.h"

void WaitForProcessPumpingMessages(HANDLE process)
{
    for (;;) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
            continue;
        }
        // WAIT_OBJECT_0 + 1: input arrived before the process ended. Anything
        // else means it has ended, or cannot be waited for any more.
        if (MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0 + 1)
            return;
    }
}
