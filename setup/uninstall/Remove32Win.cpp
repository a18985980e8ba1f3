// REMOVE32.EXE: starts a copy of an installation's uninstaller, in a private
// folder of its own, with the path of its log, waits for it, deletes the copy
// and ends with the uninstaller's exit code, so that the uninstaller never
// runs from the folder whose files it removes. It has no window; its few
// errors are message boxes.
//
// It lies in the Windows folder and runs with the administrators' rights, so
// it links no C or C++ run time and imports nothing but DLLs that the system
// always loads from its own folder: none planted beside it can run in it.

#include <windows.h>

#include "BareCommandLine.h"
#include "BareFileApiWin.h"
#include "BareSystemNameWin.h"
#include "BareSystemWin.h"
#include "BareText.h"
#include "CriticalErrorBoxesWin.h"
#include "FolderSecurityWin.h"
#include "FolderTrustWin.h"
#include "RunAndWaitWin.h"
#include "StubCommandLine.h"
#include "TrustText.h"
#include "UninstallerCopyWin.h"

namespace {

// "<text>.\r\n\r\nError <code>: <system's message>." in the stub's box.
uint32_t ReportFatalError(const char* text, DWORD code)
{
    TBareString message;
    AppendSystemMessage(message, code);
    TBareString shown;
    AppendSystemErrorText(shown, text, code, message.Text());
    shown.Append('.');
    ShowPlainErrorBox(shown.Text());
    return StubFailedExitCode;
}

bool IsExistingFile(const char* path)
{
    // A drive without a disk asks no questions here.
    const TCriticalErrorBoxesOff noBoxes;
    const DWORD attributes = BareFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Runs the copy and puts the uninstaller's exit code in `*exitCode`; false
// with what failed, once the copy and its folder are gone.
bool RunCopy(const TStubParams& params, DWORD* exitCode, const char** failedText, DWORD* error)
{
    TUninstallerCopy copy;
    if (!copy.Make(params.Program.Text(), failedText, error))
        return false;
    TBareString command;
    AppendUninstallerCommand(command, copy.Path(), params.Log.Text(), params.Switches);
    *failedText = CreateProcessFailedText;
    if (!command.Complete()) {
        *error = ERROR_NOT_ENOUGH_MEMORY;
        return false;
    }
    bool started = false;
    const bool ended = RunAndWait(command.Data(), exitCode, error, &started);
    if (started && !ended)
        *exitCode = StubFailedExitCode;
    return started;
}

uint32_t RunStub()
{
    TBareString commandLine;
    TStubParams params;
    if (!BareCommandLine(commandLine) || !ReadStubParams(CommandTailOf(commandLine.Text()), params))
        return StubBadCommandLineExitCode;
    if (!IsExistingFile(params.Program.Text())) {
        ShowPlainErrorBox(UninstallerMissingText);
        return StubFailedExitCode;
    }
    // Run with the administrators' rights, the copy would run whatever a
    // user could put in the uninstaller's place.
    if (RunsAsAdministrator() && !OnlyAdministratorsMayChange(params.Program.Text())) {
        TBareString refusal;
        AppendFormatted(refusal, UntrustedFileFormat, params.Program.Text());
        ShowPlainErrorBox(refusal.Text());
        return StubFailedExitCode;
    }
    DWORD exitCode = 0;
    const char* failedText = nullptr;
    DWORD error = 0;
    if (!RunCopy(params, &exitCode, &failedText, &error))
        return ReportFatalError(failedText, error);
    return exitCode;
}

} // namespace

extern "C" void WINAPI StubStart()
{
    RestrictDllSearchToSystem();
    ExitProcess(RunStub());
}
