/*
 * Starts the programs that run once installing has finished, waiting for them on request, and
 * reboots Windows; each failure is reported to the user in a message box.
 */
#include "RunProgramWin.h"

#include <windows.h>

#include "BackgroundRules.h"
#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "MessageBoxWin.h"
#include "MessagePumpWin.h"
#include "Msgs.h"
#include "ProcessStartWin.h"
#include "SysErrorWin.h"

namespace {

void WaitKeepingWindowsAlive(HANDLE process)
{
    // MsgWaitForMultipleObjects gives WAIT_OBJECT_0 when the process has ended and WAIT_OBJECT_0 +
    // 1 when input is waiting; only the second loops back to pump messages, so the windows keep
    // painting while the program runs.
    for (;;) {
        ProcessMessages();
        if (MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0 + 1)
            return;
    }
}

bool EnablePrivilege(const char* name)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return false;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    LookupPrivilegeValueA(nullptr, name, &privileges.Privileges[0].Luid);
    // AdjustTokenPrivileges reports success even when it could not enable the privilege, setting
    // ERROR_NOT_ALL_ASSIGNED instead, so the last error decides the result.
    AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    const bool enabled = GetLastError() == ERROR_SUCCESS;
    CloseHandle(token);
    return enabled;
}

// A program named without its full path would be looked for in the current
// folder and along the search path: it is refused like one that cannot
// start (ERROR_BAD_PATHNAME).
bool StartProgram(const std::string& fileName, const std::string& commandLine, PROCESS_INFORMATION& process)
{
    if (!IsFullPath(fileName)) {
        SetLastError(ERROR_BAD_PATHNAME);
        return false;
    }
    return StartProcess936(commandLine, "", 0, SW_SHOWNORMAL, process);
}

} // namespace

void RunProgram(const std::string& fileName, const std::string& parameters, bool wait)
{
    const std::string commandLine = RunCommandLine(fileName, parameters);
    PROCESS_INFORMATION process{};
    if (!StartProgram(fileName, commandLine, process)) {
        const DWORD error = GetLastError();
        ShowMessageBoxFmt(Msgs::CannotRunProgram, {commandLine, static_cast<long long>(error), SysErrorMessage(error)},
                          "", mkCriticalError, MB_OK);
        return;
    }
    // The thread handle is never needed; the process handle stays open until the wait is over.
    CloseHandle(process.hThread);
    if (wait)
        WaitKeepingWindowsAlive(process.hProcess);
    CloseHandle(process.hProcess);
}

bool RestartComputer()
{
    // On NT, ExitWindowsEx refuses a reboot unless the shutdown privilege is enabled; on the other
    // platforms it is called directly.
    if ((IsWinNT() && !EnablePrivilege("SeShutdownPrivilege")) || !ExitWindowsEx(EWX_REBOOT, 0)) {
        ProgramMessageBox(Msgs::CannotRestart, nullptr, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
