/*
 * Starts the program with its parameters on one command line, without handle inheritance. It waits
 * for the program while dispatching messages, then returns its exit code. A failed start or an
 * unreadable exit code raises an error.
 */
#include "RunAndWaitWin.h"

#include <windows.h>

#include <stdexcept>

#include "CmnFunc2Win.h"
#include "LoaderCommandLine.h"
#include "LoaderHelpersWin.h"
#include "LoaderText.h"
#include "ProcessWaitWin.h"
#include "SysErrorWin.h"

uint32_t RunAndWait(const std::string& program, const std::string& parameters)
{
    std::string command = CommandText(program, parameters);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        FailWithSystemError(CannotStartEngineText);
    CloseHandle(process.hThread);
    WaitForProcessPumpingMessages(process.hProcess);
    DWORD exitCode = 0;
    const BOOL ended = GetExitCodeProcess(process.hProcess, &exitCode);
    // Taken before CloseHandle, which may change the last error.
    const DWORD error = GetLastError();
    CloseHandle(process.hProcess);
    if (!ended)
        throw std::runtime_error(SysErrorMessage(error));
    return exitCode;
}
