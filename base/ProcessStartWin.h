// Starting a program with a command line and a working folder in code page
// 936, through the wide or the ANSI function as UseWideApi() decides.
#pragma once

#include <windows.h>

#include <string>

// CreateProcess with no program name (the command line's first word names
// it), inherited handles off, the window shown as `show`; `folder` empty
// keeps the caller's. False with the system's error code set on failure;
// the caller closes the handles in `started`.
bool StartProcess936(const std::string& commandLine, const std::string& folder, DWORD flags, WORD show,
                     PROCESS_INFORMATION& started);
