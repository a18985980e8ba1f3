// Lists of windows as the system enumerates them. The system calls back into
// us for every window, and no exception may travel through it: the callback
// only stores into room made beforehand, and the list grows between runs.
#pragma once

#include <windows.h>

#include <vector>

// Every top-level window of the desktop, topmost first.
std::vector<HWND> TopLevelWindows();
// The top-level windows of one thread (this program's own: the current one).
std::vector<HWND> ThreadWindows(DWORD threadId = GetCurrentThreadId());
// Every window inside `parent`, at any depth.
std::vector<HWND> ChildWindows(HWND parent);
