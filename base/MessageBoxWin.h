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

// Where no one is at the machine (a quiet or passive run), every box that
// would be shown goes to the stand-in instead, which answers it in the box's
// place; null shows boxes again.
using TMessageBoxStandIn = int (*)(const std::string& text, const char* caption, UINT flags);
void SetMessageBoxStandIn(TMessageBoxStandIn standIn);

// Hears of every box with its answer, shown or answered by the stand-in (the
// run's log); null: nobody.
using TMessageBoxListener = void (*)(const std::string& text, const char* caption, UINT flags, int answer);
void SetMessageBoxListener(TMessageBoxListener listener);
