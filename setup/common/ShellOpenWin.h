// Opening a document with the program the shell associates with it.
#pragma once

#include <windows.h>

#include <string>

// The shell's "open" of a file named in code page 936, through the wide or
// the ANSI function as UseWideApi() decides. False when the shell could not
// open it.
bool OpenWithShell(HWND owner, const std::string& file);
