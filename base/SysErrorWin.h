// The one routine that turns a system error code into text, and the one that
// raises the error of a failed system call.
#pragma once

#include <windows.h>

#include <string>

#include "DataFile.h"

// The system's text for an error code, in the system's language, without
// trailing blanks, control characters and full stops; empty when the system
// has no text for the code.
std::string SysErrorMessage(DWORD code);
// `text` with the code and the system's text for it, for a failed system call:
// "<text>.\r\n\r\nError <code>: <message>".
std::string SysErrorText(const std::string& text, DWORD code);

// Raise EInOutError for a failed system call: with the system's text for
// the code alone, as the file handles report a failure, or, after the step
// that failed, as SysErrorText words it.
[[noreturn]] void RaiseSysError(DWORD code);
[[noreturn]] void RaiseSysError(const std::string& step, DWORD code);
