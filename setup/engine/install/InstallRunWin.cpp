// The installation run: its phases in order, each change logged as it is
// made, and on any failure the user does not ignore, or a confirmed
// cancel, everything taken back through the log before setup ends.
#include "InstallRunWin.h"

#include <optional>

#include "CmnFuncWin.h"
#include "Constants.h"
#include "DDEIntWin.h"
#include "EventGuardWin.h"
#include "InstallContextWin.h"
#include "InstallDirsWin.h"
#include "InstallFilesWin.h"
#include "InstallFormWin.h"
#include "InstallPhasesWin.h"
#include "Msgs.h"
#include "RunJournalWin.h"
#include "SetupState.h"
#include "SetupStepWin.h"
#include "SilentAbort.h"
#include "UndoDialogsWin.h"
#include "UndoLogFileWin.h"
#include "UndoSystemWin.h"
#include "UninstallEntry.h"
#include "WizardResults.h"

namespace {

class TRunWin : public TInstallationRun, public TInstallContext, public TFileCopyView {
public:
    void Start(HWND background) override;
    bool HasProgressWindow() const override { return Form != nullptr; }
    void RequestClose() override { Form->Close(); }
    void FreeProgressWindow() override { Form.reset(); }

    TUndoChanges& UndoLog() override { return Form->UndoLog; }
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
    void WriteUninstallEntry();
    void SaveLog();
    void Succeeded();
    void RollBack();

    HWND Background = nullptr;
    TFormPtr<TInstallForm> Form;
    TUninstallFilePattern Pattern;
    // The uninstall entry is written once the file phase has handled this
    // many file records; none when the run is not to be uninstallable.
    std::optional<std::size_t> FilesBeforeEntry;
    bool Registered = false;
    // Written ahead of every change from the first on.
    std::optional<TRunJournalWin> Journal;
    // Existing files moved aside; they may go once the run has succeeded.
    std::vector<std::string> Backups;
};

void TRunWin::Start(HWND background)
{
    Background = background;
    Form = CreateForm<TInstallForm>(background, InstallUnits(SetupState()));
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
    PostQuitMessage(0);
}

void TRunWin::RunPhases()
{
    const TSetupState& state = SetupState();
    const TWizardResults& results = WizardResults();
    const TConstantValues values = ConstantValuesOf(state, results.AppDir, results.GroupName);
    const bool uninstallable = (state.Header.Options & ioUninstall) != 0;

    Journal.emplace(Form->UndoLog, state.WinDir);
    Form->SetStatus(Msgs::StatusCreatingDirs);
    CreateDirs(results.AppDir, 0, *this);
    CreateRecordDirs(state.Dirs, values, *this);
    if (uninstallable) {
        Pattern = ChooseUninstallFiles(results.AppDir, *this);
        FilesBeforeEntry = FilesBeforeUninstallEntry(state.Files);
        if (*FilesBeforeEntry == 0)
            WriteUninstallEntry();
    }

    Form->SetStatus(Msgs::StatusCopyingFiles);
    CopyFiles(*this, *this, Backups);
    Form->SetFilename("");
    CheckCancel();

    if (!results.NoIconsChosen && state.GroupWanted) {
        Form->SetStatus(Msgs::StatusCreatingIcons);
        CreateIcons(*this, Backups);
    }
    CheckCancel();
    if (state.Header.IniCount != 0) {
        Form->SetStatus(Msgs::StatusWritingIni);
        WriteIniEntries(*this);
    }
    CheckCancel();
    if (state.Header.RegCount != 0) {
        Form->SetStatus(Msgs::StatusWritingRegistry);
        WriteRegEntries(*this);
    }
    CheckCancel();
    LogDeleteEntries(*this);
    CheckCancel();

    Journal->Finish();
    if (uninstallable) {
        Form->SetStatus(Msgs::StatusSavingUninstall);
        SaveLog();
    }
}

// The entry names the stub and the uninstaller program, so it waits until
// the file phase has put them in place: an entry left by a run cut short
// must be one that can run.
void TRunWin::FileHandled(std::size_t index)
{
    if (FilesBeforeEntry == index + 1)
        WriteUninstallEntry();
}

// From here on an uninstall command (the entry, or the uninstall icon where
// there is none) may name the log: it is written ahead of every change, so
// that an installation cut short can still be uninstalled.
void TRunWin::WriteUninstallEntry()
{
    Journal->KeepLogFile(Pattern.Name('1'));
    Registered = RegisterUninstall(*this);
}

void TRunWin::SaveLog()
{
    SaveUndoLogToFile(Form->UndoLog, Pattern.Name('1'));
}

void TRunWin::Step(uint32_t storedBytes)
{
    Form->AdvanceGauge(storedBytes);
    Form->CheckCancel();
}

// Only now may the files moved aside go: a rollback would have needed them.
void TRunWin::Succeeded()
{
    TSetupState& state = SetupState();
    state.DeleteAfterInstallFiles.insert(state.DeleteAfterInstallFiles.end(), Backups.begin(), Backups.end());
    Form->UndoLog.Clear();
    Form->Finished = true;
    Form->Close();
    PostMessageA(Background, WM_SETUPSTEP, 0, 0);
}

// The journal and a saved log keep in step with the rollback; the log goes
// when only folder removals are left. Should it fail to keep up, taking the
// changes back matters more: the rest is undone without it.
void TRunWin::RollBack()
{
    TMessageBoxUndoDialogs dialogs;
    TUndoSystemWin system(UndoTextsEngine, DDETextsEnglish, dialogs);
    TUndoChanges& log = Form->UndoLog;
    if (!Journal) {
        log.Run(false, system);
        return;
    }
    TJournalRollback rollback = Journal->StartRollback();
    log.Run(false, system, &rollback);
    rollback.End();
}

} // namespace

std::unique_ptr<TInstallationRun> CreateInstallationRun()
{
    return std::make_unique<TRunWin>();
}
