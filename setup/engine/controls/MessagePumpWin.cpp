/*
 * Runs every waiting message without blocking, and on WM_QUIT stops and posts the quit again.
 */
#include "MessagePumpWin.h"

#include <windows.h>

#include "FormWin.h"

void ProcessMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Posted again, so the outer loop still sees the quit and ends.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        DispatchUiMessage(msg);
    }
}
