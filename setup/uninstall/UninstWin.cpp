// uninst: reads an installation's uninstall log, asks the user, undoes every
// record and tells the outcome. It has no window but message boxes and its
// hidden marker window. The stub REMOVE32.EXE starts a temporary copy of it.
#include <windows.h>

#include <exception>

#include "CmnFunc2.h"
#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "FolderSecurityWin.h"
#include "FolderTrustWin.h"
#include "FormatText.h"
#include "InstanceLockWin.h"
#include "LogCheckpointWin.h"
#include "MarkerWindowWin.h"
#include "TrustText.h"
#include "UndoLogFileWin.h"
#include "UndoSystemWin.h"
#include "UninstText.h"

namespace {

bool LogFileExists(const std::string& path)
{
    DWORD attributes = PathAttributes(path);
    return !path.empty() && attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

struct TUninstallOutcome {
    TUndoRunResult Result;
    // The log file could not be kept in step with the run.
    bool LogLost = false;
};

// Undoes the log, keeping the file in step as long as it can be written. An
// error that escapes the run leaves the records not yet undone in the file.
TUninstallOutcome UndoLog(TUndoChanges& log, const std::string& logPath)
{
    TMessageBoxUndoDialogs dialogs;
    TUndoSystemWin system(UndoTextsUninstaller, DDETextsChinese, dialogs);
    // Said in the final report: a box in the middle of the run would only
    // hold it up.
    TLogCheckpoint checkpoint(logPath, [] {});
    TUninstallOutcome outcome;
    try {
        outcome.Result = log.Run(true, system, &checkpoint);
    } catch (...) {
        SaveUndoLogToFile(log, logPath);
        throw;
    }
    checkpoint.DeleteLog();
    outcome.LogLost = checkpoint.Lost();
    return outcome;
}

TUninstallExit Uninstall(const std::string& logPath)
{
    if (!LogFileExists(logPath)) {
        ShowMessageBoxFmt(NoLogFormat, {logPath}, NoLogCaption, mkCriticalError, MB_OK);
        return ueFailed;
    }
    // With the administrators' rights the log's records would delete, load
    // and remove whatever a user wrote into them. Without those rights the
    // uninstaller can do nothing its user could not do anyway.
    if (RunsAsAdministrator() && !OnlyAdministratorsMayChange(logPath.c_str())) {
        ShowMessageBoxFmt(UntrustedFileFormat, {logPath}, NoLogCaption, mkCriticalError, MB_OK);
        return ueFailed;
    }
    TUndoChanges log;
    LoadUndoLogFromFile(log, logPath, UndoTextsUninstaller);
    const std::string caption = UninstallCaption(log.AppName);
    if (log.AdminInstall && !HasAdminRights()) {
        ShowMessageBox(AdminOnlyText, caption, mkError, MB_OK);
        return ueFailed;
    }
    if (ShowMessageBoxFmt(ConfirmFormat, {log.AppName}, caption, mkConfirmation, MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return ueDeclined;
    const std::string appName = log.AppName;
    const TUninstallOutcome outcome = UndoLog(log, logPath);
    const bool allDone = outcome.Result.AllDone();
    ShowMessageBox(FinalReport(appName, allDone, outcome.LogLost ? logPath : ""), caption, mkInformation, MB_OK);
    return allDone ? ueDone : ueFailed;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The uninstaller runs from the temporary folder, where anyone may have
    // put a DLL.
    RestrictDllSearchToSystem();
    const std::string logPath = CommandParam(1);
    const std::string title = MarkerTitle(logPath);
    TInstanceLock lock(InstanceLockName(logPath));
    if (!lock.Held()) {
        ActivateOtherInstance(title);
        return ueAlreadyRunning;
    }
    // The other uninstaller finds this one's questions through it.
    TMarkerWindow marker(title);
    try {
        return Uninstall(logPath);
    } catch (const std::exception& error) {
        ShowMessageBoxSystemCaption(WithFullStop(error.what()), mkCriticalError, MB_OK);
        return ueFailed;
    }
}
