// vessix: checks its own file, asks whether to install, writes the setup
// engine it carries to a private temporary folder, runs it and waits, and
// deletes it again. It has no window; it speaks to the user only through
// message boxes, and to a script that started it through its exit code
// (ExitCodes.h).
//
// It links no C or C++ run time, so that it imports nothing but DLLs the
// system always loads from its own folder: a DLL of another name lying beside
// the downloaded installer would otherwise run inside it, elevated, before
// any line of this file. Hence its own entry point, memory from the process
// heap, no exceptions, and errors reported where they happen.

#include <windows.h>

#include "BareHeap.h"
#include "BareSystemNameWin.h"
#include "BareSystemWin.h"
#include "BareWideWin.h"
#include "ExitCodes.h"
#include "HeldFileWin.h"
#include "LoaderCommandLine.h"
#include "LoaderPayload.h"
#include "LoaderTable.h"
#include "LoaderText.h"
#include "OwnFileWin.h"
#include "PrivateFolderWin.h"
#include "RunAndWaitWin.h"

namespace {

// False in a quiet run ("/quiet"): the exit code alone reports.
bool BoxesShown = true;

// Shows what went wrong with the own file and returns the exit code for it.
uint32_t ReportPayloadFailure(const TPayloadStatus& status)
{
    if (!BoxesShown)
        return status.Result == prCorrupt ? ecCorruptInstaller : ecFailed;
    switch (status.Result) {
    case prOk:
        break;
    case prCorrupt:
        ShowErrorBox(CorruptInstallerText);
        return ecCorruptInstaller;
    case prReadFailed:
        if (status.Code == 0)
            ShowErrorBox(OwnFileEndedText);
        else
            ShowSystemMessageBox(static_cast<DWORD>(status.Code));
        break;
    case prNoMemory:
        ShowSystemMessageBox(ERROR_NOT_ENOUGH_MEMORY);
        break;
    case prZlibInternal: {
        TBareString text;
        text.Append(ZlibInternalErrorText);
        text.AppendDecimal(status.Code);
        ShowErrorBox(text.Text());
        break;
    }
    }
    return ecFailed;
}

// A failure to show once what it was about has been cleaned up: the user
// reads the box when nothing of the run is left behind.
struct TFailure {
    const char* Text = nullptr; // null: the system's message alone
    DWORD Code = 0;
};

uint32_t Report(const TFailure& failure)
{
    if (!BoxesShown)
        return ecFailed;
    if (failure.Text)
        ShowSystemErrorBox(failure.Text, failure.Code);
    else
        ShowSystemMessageBox(failure.Code);
    return ecFailed;
}

// The engine reopens the loader by the path it is given, in code page 936:
// a path that neither it nor its short name can hold would not be found.
uint32_t ReportOwnPathFailure(DWORD error)
{
    if (error != NameOutside936Error)
        return Report({nullptr, error});
    if (BoxesShown)
        ShowErrorBox(OwnPathOutside936Text);
    return ecFailed;
}

// True when the user wants to install (or is not asked).
bool Confirmed(const TLoaderHeader& header, const char* tail)
{
    if (AsksNothing(tail) || !ShouldConfirmInstall(header.Options, HasSwitchIn(tail, SkipPromptSwitch)))
        return true;
    TBareString question;
    AppendFormatted(question, ConfirmInstallFormat, header.Title);
    return ShowMessageBox(nullptr, question.Text(), ConfirmInstallCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Writes the engine into a private folder, runs it and puts its exit code in
// `*exitCode`; false with what went wrong once the folder is gone again.
bool RunEngine(const char* ownPath, const TLoaderTable& table, const uint8_t* engineBytes, const char* tail,
               DWORD* exitCode, TFailure& failure)
{
    TBareString tempDir;
    if (!FindTempDir(tempDir)) {
        failure = {CannotCreateTempText, GetLastError()};
        return false;
    }
    TPrivateFolder folder;
    if (!folder.Make(tempDir.Text(), "INS", &failure.Code)) {
        failure.Text = CannotCreateTempText;
        return false;
    }
    TBareString enginePath;
    enginePath.Append(folder.Path());
    enginePath.Append(folder.Name());
    THeldFile engine;
    if (!enginePath.Complete()) {
        failure.Code = ERROR_NOT_ENOUGH_MEMORY;
        return false;
    }
    if (!engine.Write(enginePath.Text(), engineBytes, static_cast<uint32_t>(table.EngineSize), &failure.Code)) {
        failure.Text = CannotCreateTempText;
        return false;
    }
    TBareString command;
    AppendEngineCommand(command, engine.Path(), ownPath, table, tail);
    if (!command.Complete()) {
        failure.Code = ERROR_NOT_ENOUGH_MEMORY;
        return false;
    }
    bool started = false;
    if (!RunAndWait(command.Data(), exitCode, &failure.Code, &started)) {
        if (!started)
            failure.Text = CannotStartEngineText;
        return false;
    }
    return true;
}

// Returns the engine's exit code, or the loader's own when the user does not
// want to install or something failed (reported by then).
uint32_t RunLoader()
{
    TBareString commandLine;
    if (!BareCommandLine(commandLine))
        return Report({nullptr, ERROR_NOT_ENOUGH_MEMORY});
    const char* tail = CommandTailOf(commandLine.Text());
    BoxesShown = !ShowsNoBox(tail);
    TBareString ownPath;
    if (!BareModuleFileName(ownPath))
        return ReportOwnPathFailure(GetLastError());
    const TLoaderTable table = OwnOffsetTable();
    TPayloadStatus status = CheckTableFilledIn(table);
    if (status.Result != prOk)
        return ReportPayloadFailure(status);
    // Held until the engine has ended.
    TOwnFileWin own;
    DWORD error = 0;
    if (!own.Open(ownPath.Text(), &error))
        return Report({nullptr, error});
    TLoaderHeader header{};
    status = ReadLoaderHeader(own.Reader(), table, header);
    if (status.Result != prOk)
        return ReportPayloadFailure(status);
    if (!Confirmed(header, tail))
        return ecCancelled;
    // The engine is checked whole before anything is written, and its bytes
    // are kept to check the written file against.
    uint8_t* engineBytes = nullptr;
    status = ExtractEngine(own.Reader(), table, &engineBytes);
    if (status.Result != prOk)
        return ReportPayloadFailure(status);
    DWORD exitCode = 0;
    TFailure failure;
    const bool ran = RunEngine(ownPath.Text(), table, engineBytes, tail, &exitCode, failure);
    BareFree(engineBytes);
    return ran ? exitCode : Report(failure);
}

} // namespace

extern "C" void WINAPI LoaderStart()
{
    RestrictDllSearchToSystem();
    if (IsWin32s()) {
        MessageBoxA(nullptr, Win32sText, nullptr, MB_ICONERROR);
        ExitProcess(ecWin32s);
    }
    ExitProcess(RunLoader());
}
