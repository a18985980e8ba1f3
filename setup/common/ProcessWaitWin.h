// Waiting for a child process while this program's messages keep running,
// so that a broadcast from the child or the system never waits on us.
#pragma once

#include <windows.h>

// Returns when the process has ended, or cannot be waited for any more.
void WaitForProcessPumpingMessages(HANDLE process);
