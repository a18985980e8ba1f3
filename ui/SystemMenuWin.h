#pragma once
// Items a window adds to its system menu; choosing one arrives as
// WM_SYSCOMMAND with the item's command number.

#include <windows.h>

#include <string>

// Command numbers must be below 0xF000, where the system's own begin.
void AppendSystemMenuItem(HWND window, UINT command, const std::string& caption);
void AppendSystemMenuSeparator(HWND window, UINT command);
