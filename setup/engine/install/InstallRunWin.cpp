// The installation run: its phases in order, each change logged as it is
// made, and on any failure the user does not ignore, or a confirmed
// cancel, everything taken back through the log before setup ends.
#include "InstallRunWin.h"

#include <optional>

#include "CmnFuncWin.h"
#include "DDEIntWin.h"
#include "EventGuardWin.h"
#include "FormatText.h"
#include "InstallContextWin.h"
#include "InstallDirsWin.h"
#include "InstallFilesWin.h"
#include "InstallFormWin.h"
#include "InstallPhasesWin.h"
#include "InstallPlan.h"
#include "Msgs.h"
#include "RunJournalWin.h"
#include "RunLogWin.h"
#include "SetupState.h"
#include "SetupStepWin.h"
#include "SilentAbort.h"
#include "UndoDialogsWin.h"
#include "UndoLogFileWin.h"
#include "UndoStepText.h"
#include "UndoSystemWin.h"
#include "WizardResults.h"

namespace {

class TRunWin : public TInstallationRun, public TInstallContext, public TFileCopyView {
public:
    // The run is made where it starts: its plan is of the wizard's results.
    // What the run leaves to the end of setup goes into `endOfSetup`.
    TRunWin(TSetupState& endOfSetup, const TWizardResults& results)
        : EndOfSetup(endOfSetup), Plan(MakeInstallPlan(endOfSetup, results))
    {}

    void Start(HWND background) override;
    bool HasProgressWindow() const override { return Form != nullptr; }
    void RequestClose() override { Form->Close(); }
    void FreeProgressWindow() override { Form.reset(); }

    TUndoChanges& UndoLog() override { return Log; }
    void CheckCancel() override { Form->CheckCancel(); }
    void AdvanceGauge(uint64_t units) override { Form->AdvanceGauge(units); }
    std::string UninstallFileName(char which) const override
    {
        return Pattern.Chosen() ? Pattern.Name(which) : std::string();
    }
    bool UninstallRegistered() const override { return Registered; }
    void FileHandled(std::size_t index) override;

    void Step(uint32_t storedBytes) override;
    uint64_t Position() const override { return Form->GaugePosition(); }
    void SetPosition(uint64_t position) override { Form->SetGaugePosition(position); }
    void ShowFilename(const std::string& path) override { Form->SetFilename(path); }

private:
    void RunInstallation();
    void RunPhases();
    void RunPhase(TInstallPhase phase);
    void WriteUninstallEntry();
    void SaveLog();
    void FinishJournal();
    void SaveFinalLog();
    void Succeeded();
    void RollBack();
    // The end of setup takes over what the run leaves it to do.
    void HandOver();

    HWND Background = nullptr;
    TSetupState& EndOfSetup;
    // Made from the setup state and the wizard's results before the first
    // change; the phases read nothing else.
    const TInstallPlan Plan;
    TUndoChanges Log;
    TFormPtr<TInstallForm> Form;
    TUninstallFilePattern Pattern;
    bool Registered = false;
    // Written ahead of every change from the first on.
    std::optional<TRunJournalWin> Journal;
};

void TRunWin::Start(HWND background)
{
    Background = background;
    Log.AppName = Plan.AppName;
    Log.AdminInstall = Plan.AdminInstall;
    Form = CreateForm<TInstallForm>(background, Plan.TotalUnits);
    // A quiet run shows no window at all: the form only counts and checks.
    if (EndOfSetup.Unattended.Ui != TUiLevel::Quiet)
        Form->Show();
    RunInstallation();
}

void TRunWin::RunInstallation()
{
    try {
        RunPhases();
        Succeeded();
        return;
    } catch (const ESilentAbort&) {
    } catch (...) {
        ReportCurrentException();
        ShowMessageBox(Msgs::InstallFailed, "", mkCriticalError, MB_OK);
    }
    try {
        RollBack();
    } catch (...) {
        ReportCurrentException();
    }
    HandOver();
    PostQuitMessage(0);
}

void TRunWin::RunPhases()
{
    Journal.emplace(Log, Plan.WinDir);
    for (const TInstallPhase phase : InstallPhases(Plan)) {
        if (const char* status = PhaseStatus(phase))
            Form->SetStatus(status);
        RunPhase(phase);
    }
}

void TRunWin::RunPhase(TInstallPhase phase)
{
    switch (phase) {
    case TInstallPhase::Dirs:
        CreatePlannedDirs(Plan.Dirs, Plan.CommonAppDataDir, *this);
        break;
    case TInstallPhase::UninstallFiles:
        Pattern = ChooseUninstallFiles(Plan.AppDir, *this);
        if (Plan.FilesBeforeEntry == 0u)
            WriteUninstallEntry();
        break;
    case TInstallPhase::Files:
        CopyFiles(Plan.Files, Plan.FileData, *this, *this);
        Form->SetFilename("");
        break;
    case TInstallPhase::Icons:
        CreateIcons(Plan, *this);
        break;
    case TInstallPhase::IniEntries:
        WriteIniEntries(Plan.IniEntries, *this);
        break;
    case TInstallPhase::RegEntries:
        WriteRegEntries(Plan.RegEntries, *this);
        break;
    case TInstallPhase::DeleteEntries:
        LogDeleteEntries(Plan.DeleteEntries, *this);
        break;
    case TInstallPhase::CancelCheck:
        CheckCancel();
        break;
    case TInstallPhase::SaveLog:
        SaveLog();
        break;
    case TInstallPhase::FinishJournal:
        FinishJournal();
        break;
    }
}

// The entry names the stub and the uninstaller program, so it waits until
// the file phase has put them in place: an entry left by a run cut short
// must be one that can run.
void TRunWin::FileHandled(std::size_t index)
{
    const TPlannedFile& file = Plan.Files[index];
    const bool expanded = !file.Destination.Failed() && !file.Destination.Get().empty();
    ProcessRunLog().Write(FormatText(Msgs::LogFileHandled, {expanded ? file.Destination.Get() : file.Record.DestName}));
    if (Plan.FilesBeforeEntry == index + 1)
        WriteUninstallEntry();
}

// From here on an uninstall command (the entry, or the uninstall icon where
// there is none) may name the log: it is written ahead of every change, so
// that an installation cut short can still be uninstalled.
void TRunWin::WriteUninstallEntry()
{
    Journal->KeepLogFile(Pattern.Name('1'));
    Registered = RegisterUninstall(Plan.UninstallEntry, *this);
}

void TRunWin::SaveLog()
{
    SaveUndoLogToFile(Journal->UninstallLog(), Pattern.Name('1'));
}

// Only now, with nothing left to take back, may the files moved aside go: a
// rollback would have needed them. What cannot go now, the end of setup
// deletes.
void TRunWin::FinishJournal()
{
    for (const std::string& file : Journal->Finish(Outcome.Backups))
        Outcome.DeleteAfterInstallFiles.push_back(file);
    Outcome.Backups.clear();
    if (Plan.Uninstallable())
        SaveFinalLog();
}

// Saved once more without the files that are gone now: the log the
// installation keeps names only what it installed. Should this save fail,
// the installation is complete all the same and nothing can be taken back
// any more; the log saved before names those files too, which costs its
// uninstall only files that are not there.
void TRunWin::SaveFinalLog()
{
    const std::string file = Pattern.Name('1');
    try {
        SaveUndoLogToFile(Log, file);
    } catch (const std::exception& e) {
        ProcessRunLog().Write(FormatText(Msgs::LogUninstallLogKept, {file, e.what()}));
    }
}

void TRunWin::Step(uint32_t storedBytes)
{
    Form->AdvanceGauge(storedBytes);
    Form->CheckCancel();
}

void TRunWin::Succeeded()
{
    HandOver();
    Log.Clear();
    Form->Finished = true;
    Form->Close();
    PostMessageA(Background, WM_SETUPSTEP, 0, 0);
}

// The journal and a saved log keep in step with the rollback; the log goes
// when only folder removals are left. Should it fail to keep up, taking the
// changes back matters more: the rest is undone without it.
void TRunWin::RollBack()
{
    ProcessRunLog().Write(Msgs::LogRollBack);
    TMessageBoxUndoDialogs dialogs;
    TUndoSystemWin system(UndoTextsEngine, DDETextsEnglish, dialogs);
    TUndoChanges& log = Log;
    const auto logStep = [](const std::string& step) {
        ProcessRunLog().Write(FormatText(Msgs::LogRollBackStep, {step}));
    };
    if (!Journal) {
        TStepReportingCheckpoint steps(log, nullptr, logStep);
        log.Run(false, system, &steps);
        return;
    }
    TJournalRollback rollback = Journal->StartRollback();
    TStepReportingCheckpoint steps(log, &rollback, logStep);
    log.Run(false, system, &steps);
    rollback.End();
}

void TRunWin::HandOver()
{
    TSetupState& state = EndOfSetup;
    for (const std::string& file : Outcome.DeleteAfterInstallFiles)
        state.DeleteAfterInstallFiles.push_back(file);
    for (const std::string& dir : Outcome.DeleteAfterInstallDirs)
        state.DeleteAfterInstallDirs.push_back(dir);
    state.NeedRestart = state.NeedRestart || Outcome.NeedRestart;
}

} // namespace

std::unique_ptr<TInstallationRun> CreateInstallationRun()
{
    return std::make_unique<TRunWin>(SetupState(), WizardResults());
}
