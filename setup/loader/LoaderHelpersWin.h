// The few platform helpers only the loader has: its switch test and its
// error reporting.
#pragma once

#include <windows.h>

#include <string>

// Whether this process's command line holds "/" + `name` (ASCII case folded).
bool HasSwitch(const std::string& name);

// Raises an error whose text is `text` followed by the system error's code
// (the last one unless given) and text.
[[noreturn]] void FailWithSystemError(const std::string& text, DWORD code = GetLastError());

// Shows an error with no owner window, the system's default caption and the
// stop icon; the text is made to end in ".".
void ShowErrorBox(const std::string& text);

bool IsWin32s();
