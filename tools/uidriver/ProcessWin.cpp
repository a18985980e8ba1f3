/*
 * Program owns one process handle and closes it on destruction; a moved-from Program holds a null
 * handle, so only one object ever closes it. Open and StartProgram are the two ways to get one,
 * and WaitForExit blocks on the handle and reads the exit code.
 */
#include "ProcessWin.h"

#include "ProgramCommandLine.h"
#include "TextCodecWin.h"
#include "UiError.h"

namespace uidriver {

Program::~Program()
{
    if (handle_)
        CloseHandle(handle_);
}

DWORD Program::WaitForExit(std::chrono::milliseconds timeout) const
{
    // The millisecond count is passed straight to the wait as a DWORD.
    DWORD waited = WaitForSingleObject(handle_, static_cast<DWORD>(timeout.count()));
    if (waited == WAIT_TIMEOUT) {
        throw UiError("timed out after " + std::to_string(timeout.count()) + " ms waiting for process " +
                      std::to_string(id_) + " to exit");
    }
    DWORD code = 0;
    // Any other wait result, such as WAIT_FAILED, or a failure to read the exit code, is reported
    // with the system error text.
    if (waited != WAIT_OBJECT_0 || !GetExitCodeProcess(handle_, &code)) {
        throw UiError(SystemErrorText("cannot wait for process " + std::to_string(id_)));
    }
    return code;
}

Program Program::Open(DWORD id)
{
    // SYNCHRONIZE allows the wait and the limited query right allows reading the exit code; no
    // more is asked.
    HANDLE handle = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!handle)
        throw UiError(SystemErrorText("no process " + std::to_string(id)));
    return Program(id, handle);
}

Program StartProgram(const std::vector<std::string>& words, const std::string& directory)
{
    if (words.empty())
        throw UsageError("no program to start");
    std::vector<std::string> command = words;
    // Only the program path is converted; the other words reach the program as written.
    command[0] = ToWindowsPath(command[0]);
    std::string line = BuildCommandLine(command);
    std::string dir = ToWindowsPath(directory);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The program is named explicitly, so no search path is used; the command line goes in as a
    // writable buffer, and no handles are inherited.
    if (!CreateProcessA(command[0].c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        dir.empty() ? nullptr : dir.c_str(), &startup, &process)) {
        throw UiError(SystemErrorText("cannot start " + command[0]));
    }
    // Only the process handle is kept, and its ownership passes to the returned Program.
    CloseHandle(process.hThread);
    return Program(process.dwProcessId, process.hProcess);
}

} // namespace uidriver
