// Windows made wide where UseWideApi() says so, and the wide or ANSI forms
// of what serves them. A window made wide is a Unicode window: its messages
// must be handled with the wide functions too (its default procedure, its
// message loop, a subclass procedure).
#pragma once

#include <windows.h>

#include <string>

// A window class served by `procedure`, with the program's icon "MAINICON"
// and the arrow cursor; its name is `className`. 0 when that fails.
ATOM RegisterWindowClass936(const char* className, WNDPROC procedure, UINT style);
HWND CreateWindow936(DWORD exStyle, const char* className, const std::string& caption, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, void* param);
// Puts `procedure` in place of the window's own and returns that one.
WNDPROC SubclassWindow936(HWND window, WNDPROC procedure);
LRESULT DefWindowProc936(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc936(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GetMessage936(MSG& msg);
BOOL IsDialogMessage936(HWND dialog, MSG& msg);
LRESULT DispatchMessage936(const MSG& msg);
