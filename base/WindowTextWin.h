// Window texts, list texts and message boxes of code page 936 texts,
// through the wide or the ANSI functions as UseWideApi() decides: on a
// Unicode window (WindowApiWin) they show right whatever the system's code
// page.
#pragma once

#include <windows.h>

#include <string>

#include "WideText.h"

// The window's text in code page 936; characters it cannot hold become '?'.
std::string WindowText936(HWND window);
// The text of a Unicode window as it is, for what the user typed.
TWideText WideWindowText(HWND window);
BOOL SetWindowText936(HWND window, const std::string& text);

// MessageBox; `caption` null lets the system show its own.
int MessageBox936(HWND owner, const std::string& text, const char* caption, UINT flags);

// Sends a message whose lParam is a text: as wide text to a wide window.
LRESULT SendTextMessage936(HWND window, UINT message, WPARAM wParam, const std::string& text);
// The text a message such as LB_GETTEXT writes, in a buffer of the length
// that `lengthMessage` (LB_GETTEXTLEN and the like) tells; empty when that
// one fails.
std::string ReceiveTextMessage936(HWND window, UINT lengthMessage, UINT textMessage, WPARAM wParam);
