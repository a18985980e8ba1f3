// Starting a program and waiting for it to end.
#pragma once

#include <windows.h>

// Starts the program `command` names and, once it has ended, puts its exit
// code in `*exitCode`. While it runs, messages sent to this thread are
// dispatched, so that a broadcast from the program or the system never waits
// on us. False with the system's error code when it cannot be started (the
// exit code then stays as it was) or its exit code cannot be read.
bool RunAndWait(char* command, DWORD* exitCode, DWORD* error, bool* started);
