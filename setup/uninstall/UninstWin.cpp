// uninst: reads an installation's uninstall log, asks the user, undoes every
// record and tells the outcome. It has no window but message boxes and its
// hidden marker window. The stub REMOVE32.EXE starts a temporary copy of it.
//
// Started with "/quiet" (or "/passive": it has no progress window to show),
// as a deployment tool does through the entry's QuietUninstallString, it asks
// nothing, keeps a shared file that no other program counts any more (the
// safe answer), and tells everything through its log and its exit code.
#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "CmnFunc2.h"
#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "FolderSecurityWin.h"
#include "FolderTrustWin.h"
#include "FormatText.h"
#include "InstanceLockWin.h"
#include "LogCheckpointWin.h"
#include "MarkerWindowWin.h"
#include "RunLogWin.h"
#include "TrustText.h"
#include "UnattendedSwitches.h"
#include "UndoLogFileWin.h"
#include "UndoStepText.h"
#include "UndoSystemWin.h"
#include "UninstText.h"

namespace {

// Where the uninstaller's texts go: its message boxes, or, in an unattended
// run, its log, which also holds every step.
class TUninstallReport {
public:
    explicit TUninstallReport(const TUnattendedSwitches& switches) : Unattended(switches.Unattended()) {}

    bool IsUnattended() const { return Unattended; }
    TRunLogWin& Log() { return RunLog; }
    void Write(const std::string& line) { RunLog.Write(line); }

    void Error(const std::string& text, const std::string& caption, TMessageKind kind)
    {
        Write(text);
        if (!Unattended)
            ShowMessageBox(text, caption, kind, MB_OK);
    }
    bool Confirmed(const std::string& question, const std::string& caption)
    {
        if (Unattended)
            return true;
        return ShowMessageBox(question, caption, mkConfirmation, MB_YESNO | MB_DEFBUTTON2) == IDYES;
    }
    void Outcome(const std::string& text, const std::string& caption)
    {
        Write(text);
        if (!Unattended)
            ShowMessageBox(text, caption, mkInformation, MB_OK);
    }
    void Failure(const std::string& text)
    {
        Write(text);
        if (!Unattended)
            ShowMessageBoxSystemCaption(text, mkCriticalError, MB_OK);
    }

private:
    bool Unattended;
    TRunLogWin RunLog;
};

bool LogFileExists(const std::string& path)
{
    DWORD attributes = PathAttributes(path);
    return !path.empty() && attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The run's log opens once the product's name is known from the uninstall
// log, which names the default file.
void OpenRunLog(TUninstallReport& report, const TUnattendedSwitches& switches, const std::string& product)
{
    if (switches.LogNamed)
        report.Log().Open(switches.LogFile, true);
    else if (report.IsUnattended())
        report.Log().Open(DefaultRunLogPath(product, UninstallRunName), false);
    WriteRunLogStart(report.Log());
}

struct TUninstallOutcome {
    TUndoRunResult Result;
    // The log file could not be kept in step with the run.
    bool LogLost = false;
};

// Undoes the log, keeping the file in step as long as it can be written. An
// error that escapes the run leaves the records not yet undone in the file.
TUninstallOutcome UndoLog(TUndoChanges& log, const std::string& logPath, TUninstallReport& report)
{
    const auto write = [&report](const std::string& line) { report.Write(line); };
    TMessageBoxUndoDialogs boxes;
    TUnattendedUndoDialogs unattended(write);
    TUndoDialogs& dialogs = report.IsUnattended() ? static_cast<TUndoDialogs&>(unattended) : boxes;
    TUndoSystemWin system(UndoTextsUninstaller, DDETextsChinese, dialogs);
    // Said in the final report: a box in the middle of the run would only
    // hold it up.
    TLogCheckpoint checkpoint(logPath, [] {});
    TStepReportingCheckpoint steps(log, &checkpoint, write);
    TUninstallOutcome outcome;
    try {
        outcome.Result = log.Run(true, system, &steps);
    } catch (...) {
        SaveUndoLogToFile(log, logPath);
        throw;
    }
    checkpoint.DeleteLog();
    outcome.LogLost = checkpoint.Lost();
    for (const TUndoFailure& failure : outcome.Result.Failures)
        report.Write(FormatText(LogStepFailedFormat, {UndoStepText(failure.Record), failure.Text}));
    return outcome;
}

// Empty when `step` succeeds, else the text of why it failed.
template <class TStep>
std::string FailureText(TStep step)
{
    try {
        step();
        return "";
    } catch (const std::exception& error) {
        return WithFullStop(error.what());
    }
}

TUninstallExit Uninstall(const std::string& logPath, const TUnattendedSwitches& switches, TUninstallReport& report)
{
    // A save of the log cut short on the 95 family can leave it under
    // another name: first it is put back under its own. A command line
    // refused changes nothing.
    const std::string settleError =
        logPath.empty() || !switches.Error.empty() ? "" : FailureText([&] { SettleCutLogSave(logPath); });
    const bool found = LogFileExists(logPath);
    // With the administrators' rights the log's records would delete, load
    // and remove whatever a user wrote into them. Without those rights the
    // uninstaller can do nothing its user could not do anyway.
    const bool trusted = !found || !RunsAsAdministrator() || OnlyAdministratorsMayChange(logPath.c_str());
    TUndoChanges log;
    const std::string loadError =
        found && trusted ? FailureText([&] { LoadUndoLogFromFile(log, logPath, UndoTextsUninstaller); }) : "";
    OpenRunLog(report, switches, log.AppName.empty() ? UninstallerName : log.AppName);
    if (!switches.Error.empty()) {
        report.Error(switches.Error, NoLogCaption, mkCriticalError);
        return ueBadCommandLine;
    }
    if (!settleError.empty()) {
        report.Failure(settleError);
        return ueFailed;
    }
    if (!found) {
        report.Error(FormatText(NoLogFormat, {logPath}), NoLogCaption, mkCriticalError);
        return ueFailed;
    }
    if (!trusted) {
        report.Error(FormatText(UntrustedFileFormat, {logPath}), NoLogCaption, mkCriticalError);
        return ueFailed;
    }
    if (!loadError.empty()) {
        report.Failure(loadError);
        return ueFailed;
    }
    report.Write(FormatText(LogUninstallLogFormat, {logPath}));
    const std::string caption = UninstallCaption(log.AppName);
    if (log.AdminInstall && !HasAdminRights()) {
        report.Error(AdminOnlyText, caption, mkError);
        return ueFailed;
    }
    if (!report.Confirmed(FormatText(ConfirmFormat, {log.AppName}), caption))
        return ueDeclined;
    const std::string appName = log.AppName;
    const TUninstallOutcome outcome = UndoLog(log, logPath, report);
    const bool allDone = outcome.Result.AllDone();
    report.Outcome(FinalReport(appName, allDone, outcome.LogLost ? logPath : ""), caption);
    return allDone ? ueDone : ueFailed;
}

TUninstallExit RunUninstaller(const std::string& logPath, const TUnattendedSwitches& switches)
{
    TUninstallReport report(switches);
    TUninstallExit exitCode = ueFailed;
    try {
        exitCode = Uninstall(logPath, switches, report);
    } catch (const std::exception& error) {
        report.Failure(WithFullStop(error.what()));
    }
    report.Write(FormatText(LogExitCodeFormat, {static_cast<int>(exitCode)}));
    return exitCode == ueDone && report.Log().Failed() && report.Log().Named() ? ueFailed : exitCode;
}

// The parameters behind the log's path.
TUnattendedSwitches ReadSwitches()
{
    std::vector<std::string> params;
    for (int n = 2; n <= CommandParamCount(); ++n)
        params.push_back(CommandParam(n));
    return ParseUnattendedSwitches(params, {});
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The uninstaller runs from the temporary folder, where anyone may have
    // put a DLL.
    RestrictDllSearchToSystem();
    const std::string logPath = CommandParam(1);
    const TUnattendedSwitches switches = ReadSwitches();
    const std::string title = MarkerTitle(logPath);
    TInstanceLock lock(InstanceLockName(logPath));
    if (!lock.Held()) {
        ActivateOtherInstance(title);
        return ueAlreadyRunning;
    }
    // The other uninstaller finds this one's questions through it.
    TMarkerWindow marker(title);
    return RunUninstaller(logPath, switches);
}
