// Window texts and windows of code page 936 texts, through the wide or the
// ANSI functions as UseWideApi() decides. A window made wide is a Unicode
// window: its text and its controls' texts show right whatever the system's
// code page, and its messages must be handled with the wide functions too
// (its default procedure, its message loop, a subclass procedure).
#pragma once

#include <windows.h>

#include <string>

// The window's text in code page 936; characters it cannot hold become '?'.
std::string WindowText936(HWND window);
BOOL SetWindowText936(HWND window, const std::string& text);

// MessageBox; `caption` null lets the system show its own.
int MessageBox936(HWND owner, const std::string& text, const char* caption, UINT flags);

// A window class served by `procedure`, with the program's icon "MAINICON"
// and the arrow cursor; its name is `className`. 0 when that fails.
ATOM RegisterWindowClass936(const char* className, WNDPROC procedure, UINT style);
HWND CreateWindow936(DWORD exStyle, const char* className, const std::string& caption, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, void* param);
// Puts `procedure` in place of the window's own and returns that one.
WNDPROC SubclassWindow936(HWND window, WNDPROC procedure);
LRESULT DefWindowProc936(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc936(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Sends a message whose lParam is a text: as wide text to a wide window.
LRESULT SendTextMessage936(HWND window, UINT message, WPARAM wParam, const std::string& text);
// The text a message such as LB_GETTEXT writes, in a buffer of the length
// that `lengthMessage` (LB_GETTEXTLEN and the like) tells; empty when that
// one fails.
std::string ReceiveTextMessage936(HWND window, UINT lengthMessage, UINT textMessage, WPARAM wParam);

BOOL GetMessage936(MSG& msg);
BOOL IsDialogMessage936(HWND dialog, MSG& msg);
LRESULT DispatchMessage936(const MSG& msg);
