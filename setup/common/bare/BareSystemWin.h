// The dealings with the system that the programs without a C or C++ run
// time share: their error boxes, the temporary directory, the DLL search
// and the Win32s test.
#pragma once

#include <windows.h>

#include "BareString.h"

// Shows an error with no owner window, the system's default caption and the
// stop icon; the text is made to end in "." (AppendErrorBoxText).
void ShowErrorBox(const char* text);

// Shows "<text>.\r\n\r\nError <code>: <system's message>" with ShowErrorBox.
void ShowSystemErrorBox(const char* text, DWORD code);

// Shows the system's own message for `code` with ShowErrorBox.
void ShowSystemMessageBox(DWORD code);

// TMP, then TEMP, then the Windows directory, as a full path ending in a
// backslash; false when none can be had.
bool TempDir(TBareString& dir);

// Later LoadLibrary calls look in the system folder only, where the system
// knows how.
void RestrictDllSearchToSystem();

bool IsWin32s();
