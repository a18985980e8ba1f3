// The dealings with the system that the programs without a C or C++ run
// time share: their error boxes, the temporary directory, the DLL search
// and the Win32s test.
#pragma once

#include <windows.h>

#include "BareString.h"

// Shows `text` as it is with no owner window, the system's default caption
// and the stop icon.
void ShowPlainErrorBox(const char* text);

// The system's message for `code`, without the blanks, control characters
// and stops it ends with.
void AppendSystemMessage(TBareString& out, DWORD code);

// Shows an error with no owner window, the system's default caption and the
// stop icon; the text is made to end in "." (AppendErrorBoxText).
void ShowErrorBox(const char* text);

// Shows "<text>.\r\n\r\nError <code>: <system's message>" with ShowErrorBox.
void ShowSystemErrorBox(const char* text, DWORD code);

// Shows the system's own message for `code` with ShowErrorBox.
void ShowSystemMessageBox(DWORD code);

// TMP, then TEMP, then the Windows directory, as a full path ending in a
// backslash; false when none can be had.
bool FindTempDir(TBareString& dir);

// Lets the process load DLLs only from the system directory, so that a DLL
// planted beside a downloaded setup program is never picked up by a later
// LoadLibrary (where the system knows how). Call it first thing in every
// setup program.
void RestrictDllSearchToSystem();

// VER_PLATFORM_WIN32s, _WINDOWS or _NT.
DWORD PlatformId();
bool IsWin32s();
bool RunsOnNT();
