// REMOVE32.EXE: starts a temporary copy of an installation's uninstaller
// with the path of its log, waits for it and deletes the copy, so that the
// uninstaller never runs from the folder whose files it removes. It has no
// window; its few errors are message boxes.
#include <windows.h>

#include <exception>

#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "ProcessWaitWin.h"
#include "StubCommandLine.h"
#include "UninstText.h"
#include "UninstallerCopyWin.h"

namespace {

void ShowStubError(const std::string& text)
{
    ShowMessageBox(text, "", mkCriticalError, MB_OK);
}

void RunAndWait(const std::string& commandLine)
{
    std::string command = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        FailWithLastError(CreateProcessFailedText);
    CloseHandle(process.hThread);
    WaitForProcessPumpingMessages(process.hProcess);
    CloseHandle(process.hProcess);
}

void RunStub()
{
    if (CommandParamCount() != StubParamCount || !IsUninstallSwitch(CommandParam(1)))
        return;
    const std::string program = CommandParam(2);
    DWORD attributes = PathAttributes(program);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ShowStubError(UninstallerMissingText);
        return;
    }
    TUninstallerCopy copy(program);
    RunAndWait(UninstallerCommandLine(copy.Path(), CommandParam(3)));
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The stub lies in the Windows folder, where anyone may have put a DLL.
    RestrictDllSearchToSystem();
    try {
        RunStub();
    } catch (const std::exception& error) {
        ShowStubError(std::string(error.what()) + ".");
    }
    return 0;
}
