// Acting on another program's windows as a user would. Clicks and keys are
// posted to the program's message queue, so they pass through its own message
// loop (dialog keys included) and the driver never waits on a handler that
// opens a modal window. Each action refuses a window a user could not reach:
// hidden, disabled, or inside a disabled window.
#pragma once

#include <windows.h>

#include <string>

namespace uidriver {

// A left click in the middle of the window.
void Click(HWND window);
// Types ANSI text character by character (WM_CHAR to the control itself);
// the text is in place when this returns.
void TypeText(HWND window, const std::string& ansi);
// Presses and releases a key: RETURN, TAB, ESCAPE, SPACE, BACK, DELETE, LEFT,
// RIGHT, UP, DOWN, HOME, END, PRIOR, NEXT, F1..F12 or a letter or digit.
void PressKey(HWND window, const std::string& keyName);
// What the close box of the title bar does (WM_SYSCOMMAND, SC_CLOSE).
void PressCloseBox(HWND window);

} // namespace uidriver
