/*
 * Runs setup with no one at the machine. StartUnattendedAnswers opens or holds the log and puts
 * fixed answers in place of message boxes. StartRunLog opens a held log once the setup data gives
 * the product title. ChooseWithoutWizard fills the wizard results through the wizard's own folder
 * and group checks, and EndRunLog maps how the run ended to an exit code. Every log line goes
 * through LogEvent to the process run log. A held default log is only opened by StartRunLog or
 * EndRunLog, so one of them must run after StartUnattendedAnswers.
 */
#include "UnattendedWin.h"

#include <windows.h>

#include "ChangeStepLogWin.h"
#include "CmnFunc2.h"
#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "DriveInfoWin.h"
#include "Error.h"
#include "FormatText.h"
#include "MessageBoxWin.h"
#include "Msgs.h"
#include "NameRules.h"
#include "PathParts.h"
#include "RunLogWin.h"
#include "SetupState.h"
#include "SilentAbort.h"
#include "SysErrorWin.h"
#include "VersionGate.h"
#include "WindowsVersionWin.h"
#include "WizardPages.h"
#include "WizardResults.h"

namespace {

// Any answer not listed, IDNO included, is logged as "No".
const char* ButtonName(int answer)
{
    switch (answer) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "Abort";
    case IDRETRY:
        return "Retry";
    case IDIGNORE:
        return "Ignore";
    case IDYES:
        return "Yes";
    default:
        return "No";
    }
}

// The safe answer: a failure aborts (and the run rolls back), nothing is
// retried, nothing cancelled on is done, no file is overwritten on a
// question; only the question whether to keep a newer file is answered Yes.
int SafeAnswer(const std::string& text, UINT flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
    case MB_YESNOCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        // Only this exact message text gets Yes; every other yes/no question gets No.
        return text == Msgs::ExistingNewerQuestion ? IDYES : IDNO;
    default:
        return IDOK;
    }
}

// Takes the message box's place in an unattended run; the caption plays no part in the answer.
int AnswerInTheBoxsPlace(const std::string& text, const char*, UINT flags)
{
    return SafeAnswer(text, flags);
}

void LogBox(const std::string& text, const char* caption, UINT, int answer)
{
    // A null caption logs as empty, and then the ": " separator is left out too, so the line
    // starts with the text.
    const std::string title = caption ? caption : "";
    LogEvent(FormatText(Msgs::LogBox, {title, title.empty() ? "" : ": ", text, ButtonName(answer)}));
}

void LogChangeStep(const char* operation, const std::string& target)
{
    LogEvent(FormatText(Msgs::LogStep, {operation, target}));
}

const char* UiName(TUiLevel ui)
{
    switch (ui) {
    case TUiLevel::Quiet:
        return Msgs::LogUiQuiet;
    case TUiLevel::Passive:
        return Msgs::LogUiPassive;
    default:
        return Msgs::LogUiFull;
    }
}

const char* RestartName(TRestartChoice restart)
{
    switch (restart) {
    case TRestartChoice::Never:
        return Msgs::LogRestartNever;
    case TRestartChoice::Always:
        return Msgs::LogRestartAlways;
    default:
        return Msgs::LogRestartAsk;
    }
}

int MajorWindowsVersion()
{
    return MajorVersion(GetVersion());
}

// The folder the wizard proposes; "/DIR=" where it has a folder page.
std::string ProposedFolder(const TSetupState& state, const TWizardSetup& pages)
{
    // Without its own application folder the Windows folder is used whatever was asked. Otherwise
    // the order is "/DIR=" (when given and a folder page exists), then the Program Files folder,
    // then the system drive's root. For example, SystemDrive "C:" with DefaultDir "App" gives
    // "C:\App".
    if (!pages.OwnAppDir)
        return state.WinDir;
    if (!state.InitialDir.empty() && !pages.NoDirPage)
        return state.InitialDir;
    if (state.Header.Options & ioDirUnderProgramFiles)
        return WithBackslash(state.ProgramFilesDir) + state.Header.DefaultDir;
    return state.SystemDrive + "\\" + state.Header.DefaultDir;
}

// The wizard's folder checks. Of its two questions, too little free space
// is answered No (its default), and an existing folder Yes: a folder that
// exists is where a reinstallation goes.
std::string CheckedFolder(const std::string& proposed, std::uint64_t totalBytes)
{
    const TNameCheck check = CheckFolderText(proposed, MajorWindowsVersion());
    if (check.Error)
        throw EError(*check.Error);
    // Free space is looked up by the checked text's first character; if it cannot be read, the
    // folder counts as missing.
    std::uint64_t freeBytes = 0;
    if (!FreeSpaceOf(check.Text[0], freeBytes))
        throw EError(Msgs::FolderMissing);
    // Sizes are reported in kilobytes, truncated: 4 000 000 000 bytes needed give 3 906 250.
    if (freeBytes < totalBytes)
        throw EError(FormatText(Msgs::DiskSpaceQuestion,
                                {static_cast<long long>(totalBytes / 1024), static_cast<long long>(freeBytes / 1024)}));
    return WithoutBackslash(check.Text);
}

std::string CheckedGroup(const std::string& proposed)
{
    const TNameCheck check = CheckGroupText(proposed, MajorWindowsVersion());
    if (check.Error)
        throw EError(*check.Error);
    return check.Text;
}

void ChooseCheckedWithoutWizard(const TSetupState& state, TWizardResults& results)
{
    const TWizardSetup pages = WizardSetupOf(state);
    std::string folder = ProposedFolder(state, pages);
    // A folder the wizard would show no page for is taken unchecked.
    if (!PageSkipped(wpSelectDir, pages))
        folder = CheckedFolder(folder, state.TotalFileBytes);
    // The command line's group counts only when a group page exists; otherwise the header's
    // default group is proposed for this Windows version.
    std::string group = state.InitialGroup.empty() || pages.NoGroupPage
                            ? ProposedGroupName(state.Header.DefaultGroup, MajorWindowsVersion())
                            : state.InitialGroup;
    if (!PageSkipped(wpSelectGroup, pages))
        group = CheckedGroup(group);
    // Results are written only after both checks pass, so a refusal leaves them as they were; no
    // icons is never chosen here.
    results.AppDir = folder;
    results.GroupName = group;
    results.NoIconsChosen = false;
}

// The name of a log opened before the run has started: the product where
// the setup data got as far as naming it, else setup's own.
std::string ProductOrSetup()
{
    const std::string& title = SetupState().Header.Title;
    return title.empty() ? std::string(Msgs::ApplicationTitle) : title;
}

} // namespace

bool RunsUnattended()
{
    return SetupState().Unattended.Unattended();
}

void StartUnattendedAnswers(const TSetupState& state)
{
    TRunLogWin& log = ProcessRunLog();
    // A "/log" file is opened in any run, attended or not; an attended run without it gets no log.
    if (state.Unattended.LogNamed)
        log.Open(state.Unattended.LogFile, true);
    else if (state.Unattended.Unattended())
        // The default log is named after the product, which only the setup
        // data names: a fault before it is read is kept for that log.
        log.HoldUntilOpened();
    // The start lines are written after the log is opened or put on hold, so they reach it either
    // way.
    WriteRunLogStart(log);
    if (state.Unattended.Unattended())
        SetMessageBoxStandIn(AnswerInTheBoxsPlace);
    // The listener is set in every run, not only unattended ones.
    SetMessageBoxListener(LogBox);
}

void StartRunLog(const TSetupState& state)
{
    TRunLogWin& log = ProcessRunLog();
    // Only a held log is opened here; one opened from "/log" stays as it is.
    if (log.IsHolding())
        log.Open(DefaultRunLogPath(state.Header.Title, Msgs::RunLogKind), false);
    LogEvent(FormatText(Msgs::LogStarted, {state.Header.Title}));
    LogEvent(FormatText(Msgs::LogSwitches, {UiName(state.Unattended.Ui), RestartName(state.Unattended.Restart)}));
    SetChangeStepListener(LogChangeStep);
}

void LogEvent(const std::string& text)
{
    ProcessRunLog().Write(text);
}

void ShowCommandLineHelp()
{
    ShowMessageBox(Msgs::HelpText, Msgs::HelpCaption, mkInformation, MB_OK);
}

void ReportCommandLineError(const std::string& text)
{
    if (RunsUnattended())
        LogEvent(FormatText(Msgs::LogRefused, {text}));
    else
        ShowMessageBox(text, "", mkError, MB_OK);
}

void ChooseWithoutWizard(const TSetupState& state, TWizardResults& results)
{
    try {
        ChooseCheckedWithoutWizard(state, results);
    } catch (const EError& refusal) {
        // Only EError refusals become a log line and ESilentAbort; any other exception passes
        // through unchanged.
        LogEvent(FormatText(Msgs::LogRefused, {std::string(refusal.what())}));
        throw ESilentAbort();
    }
}

void LogChoices(const TWizardResults& results)
{
    LogEvent(FormatText(Msgs::LogAppDir, {results.AppDir}));
    // Without a wanted group, neither the group nor the no-icons choice is logged.
    if (!SetupState().GroupWanted)
        return;
    LogEvent(results.NoIconsChosen ? std::string(Msgs::LogNoIcons) : FormatText(Msgs::LogGroup, {results.GroupName}));
}

TExitCode EndRunLog(TEngineEnd end, const TWizardResults& results)
{
    TRunLogWin& log = ProcessRunLog();
    // A held default log is opened first, so the outcome lines reach a file.
    if (log.IsHolding())
        log.Open(DefaultRunLogPath(ProductOrSetup(), Msgs::RunLogKind), false);
    TExitCode code = ecCancelled;
    const char* outcome = Msgs::LogOutcomeCancelled;
    switch (end) {
    case TEngineEnd::Help:
        code = ecSuccess;
        outcome = Msgs::LogOutcomeHelp;
        break;
    case TEngineEnd::CommandLine:
        code = ecBadCommandLine;
        outcome = Msgs::LogOutcomeCommandLine;
        break;
    case TEngineEnd::Failed:
        code = ecFailed;
        outcome = Msgs::LogOutcomeFailed;
        break;
    case TEngineEnd::Damaged:
        code = ecCorruptInstaller;
        outcome = Msgs::LogOutcomeDamaged;
        break;
    case TEngineEnd::Cancelled:
        break;
    case TEngineEnd::Installed:
        outcome = Msgs::LogOutcomeSuccess;
        // A started restart outranks a needed one: RestartStarted with NeedRestart also set gives
        // ecRestartStarted.
        code = results.RestartStarted ? ecRestartStarted : SetupState().NeedRestart ? ecRestartNeeded : ecSuccess;
        // A failed write fails a complete run only when the log reports Named(); the other ends
        // keep their codes.
        if (log.Named() && log.Failed())
            code = ecFailed;
        break;
    }
    // The write failure is logged on every end, ahead of the outcome line, which carries the exit
    // code as a number.
    if (log.Failed())
        LogEvent(FormatText(Msgs::LogWriteFailed, {SysErrorMessage(log.FirstFailure())}));
    LogEvent(FormatText(Msgs::LogOutcome, {outcome, static_cast<long long>(code)}));
    return code;
}
