// uninst: reads an installation's uninstall log, asks the user, undoes every
// record and tells the outcome. It has no window but message boxes and its
// hidden marker window. The stub REMOVE32.EXE starts a temporary copy of it.
#include <windows.h>

#include <exception>

#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "FormatText.h"
#include "LogCheckpointWin.h"
#include "MarkerWindowWin.h"
#include "UndoLogFileWin.h"
#include "UndoSystemWin.h"
#include "UninstText.h"

namespace {

bool LogFileExists(const std::string& path)
{
    DWORD attributes = PathAttributes(path);
    return !path.empty() && attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Undoes the log, keeping the file in step. An error that escapes the run
// leaves the records not yet undone in the file.
TUndoRunResult UndoLog(TUndoChanges& log, const std::string& logPath)
{
    TMessageBoxUndoDialogs dialogs;
    TUndoSystemWin system(UndoTextsUninstaller, DDETextsChinese, dialogs);
    TLogCheckpoint checkpoint(logPath);
    TUndoRunResult result;
    try {
        result = log.Run(true, system, &checkpoint);
    } catch (...) {
        SaveUndoLogToFile(log, logPath);
        throw;
    }
    checkpoint.DeleteLog();
    return result;
}

TUninstallExit Uninstall(const std::string& logPath)
{
    if (!LogFileExists(logPath)) {
        ShowMessageBoxFmt(NoLogFormat, {logPath}, NoLogCaption, mkCriticalError, MB_OK);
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
        return ueDone;
    const std::string appName = log.AppName;
    TUndoRunResult result = UndoLog(log, logPath);
    ShowMessageBoxFmt(result.AllDone() ? RemovedFormat : PartlyRemovedFormat, {appName}, caption, mkInformation, MB_OK);
    return result.AllDone() ? ueDone : uePartlyDone;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The uninstaller runs from the temporary folder, where anyone may have
    // put a DLL.
    RestrictDllSearchToSystem();
    const std::string logPath = CommandParam(1);
    const std::string title = MarkerTitle(logPath);
    if (ActivateOtherInstance(title))
        return ueDone;
    TMarkerWindow marker(title);
    try {
        return Uninstall(logPath);
    } catch (const std::exception& error) {
        ShowMessageBox(WithFinalStop(error.what()), "", mkCriticalError, MB_OK);
        return ueFailed;
    }
}
