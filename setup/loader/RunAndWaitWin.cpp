#include "RunAndWaitWin.h"

#include <windows.h>

#include <stdexcept>

#include "CmnFunc2Win.h"
#include "LoaderCommandLine.h"
#include "LoaderHelpersWin.h"
#include "LoaderText.h"
#include "SysErrorWin.h"

namespace {

void WaitPumpingMessages(HANDLE process)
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

uint32_t RunAndWait(const std::string& program, const std::string& parameters)
{
    std::string command = CommandText(program, parameters);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        FailWithSystemError(CannotStartEngineText);
    CloseHandle(process.hThread);
    WaitPumpingMessages(process.hProcess);
    DWORD exitCode = 0;
    const BOOL ended = GetExitCodeProcess(process.hProcess, &exitCode);
    const DWORD error = GetLastError();
    CloseHandle(process.hProcess);
    if (!ended)
        throw std::runtime_error(SysErrorMessage(error));
    return exitCode;
}
