// The one routine that turns a system error code into text.
#pragma once

#include <windows.h>

#include <string>

// The system's text for an error code, in the system's language, without
// trailing blanks, control characters and full stops; empty when the system
// has no text for the code.
std::string SysErrorMessage(DWORD code);
// `text` with the code and the system's text for it, for a failed system call:
// "<text>.\r\n\r\nError <code>: <message>".
std::string SysErrorText(const std::string& text, DWORD code);
