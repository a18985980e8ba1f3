#include "RunAndWaitWin.h"

#include "BareFileApiWin.h"

namespace {

void WaitForProcessPumpingMessages(HANDLE process)
{
    for (;;) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
            continue;
        }
        // WAIT_OBJECT_0 + 1: input arrived before the process ended. Anything
        // else means it has ended, or cannot be waited for any more.
        if (MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0 + 1)
            return;
    }
}

} // namespace

bool RunAndWait(char* command, DWORD* exitCode, DWORD* error, bool* started)
{
    PROCESS_INFORMATION process{};
    *started = BareCreateProcess(command, &process);
    if (!*started) {
        *error = GetLastError();
        return false;
    }
    CloseHandle(process.hThread);
    WaitForProcessPumpingMessages(process.hProcess);
    const BOOL ended = GetExitCodeProcess(process.hProcess, exitCode);
    *error = GetLastError();
    CloseHandle(process.hProcess);
    return ended;
}
