// The one routine through which every program of the product that has a C++
// run time shows a message box (the loader and the stub, which have none,
// show their few boxes through their own bare code).
#pragma once

#include <windows.h>

#include <string>

// Shows a message box owned by the active window, so that it stays in front
// of the window the user works in, with the program's other windows set
// aside while it is up (TProgramWindowsAside). `caption` null lets the
// system show its own caption; `flags` are the MB_... button, default-button
// and icon flags. Returns the IDOK... of the button pressed, 0 when the box
// could not be shown.
int ProgramMessageBox(const std::string& text, const char* caption, UINT flags);
