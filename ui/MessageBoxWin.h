#pragma once
// The one routine through which the programs built on this layer show a
// message box: owned by the window the user is working in, so that window
// stays disabled until the box is answered.

#include <windows.h>

#include <string>

// Returns the button pressed (IDOK, IDCANCEL, ...). `flags` are the MB_ ones.
int ShowMessageBox(const std::string& text, const std::string& caption, UINT flags);
