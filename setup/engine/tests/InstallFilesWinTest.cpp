// The file phase for real, from the setup folder the package writer made
// for the extraction tests: what lands on the disk, what the log holds, and
// what happens to a file that was there before.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "BoxWatchWin.h"
#include "ChangeJournalWin.h"
#include "CmnFunc2Win.h"
#include "DataFile.h"
#include "EngineRollBackWin.h"
#include "FaultPlanSettingWin.h"
#include "HandleFileWin.h"
#include "InstFuncWin.h"
#include "InstallFilesWin.h"
#include "Msgs.h"
#include "ScratchFolderWin.h"
#include "SelfRunWin.h"
#include "SetupData.h"
#include "SetupState.h"
#include "SilentAbort.h"
#include "WizardResults.h"

namespace {

std::string WindowsPathOf(std::string hostPath)
{
    std::replace(hostPath.begin(), hostPath.end(), '/', '\\');
    return "Z:" + hostPath;
}

const std::string SetupFolder = WindowsPathOf(LEX_EXTRACT_FOLDER);
const std::string SpanningSource = WindowsPathOf(LEX_EXTRACT_SPANNING);

std::string Bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void UseSetupFolder()
{
    THandleDataFile data(SetupFolder + "\\SETUP.0");
    static_cast<TSetupData&>(SetupState()) = ReadSetupData(data);
    TSetupState& state = SetupState();
    state.SourceDir = SetupFolder;
    state.LoaderFile.clear();
    state.FileDataOffset = 0;
}

class TTestRun : public TInstallContext, public TFileCopyView {
public:
    TUndoChanges& UndoLog() override { return Log; }
    void CheckCancel() override {}
    void AdvanceGauge(uint64_t units) override { Units += units; }
    std::string UninstallFileName(char) const override { return ""; }
    bool UninstallRegistered() const override { return false; }
    void FileHandled(std::size_t index) override { Handled.push_back(index); }
    void Step(uint32_t storedBytes) override { Units += storedBytes; }
    uint64_t Position() const override { return Units; }
    void SetPosition(uint64_t position) override { Units = position; }
    void ShowFilename(const std::string& path) override { Shown.push_back(path); }

    TUndoChanges Log;
    uint64_t Units = 0;
    std::vector<std::size_t> Handled;
    std::vector<std::string> Shown;
};

// The file phase of the run planned from the setup state and the wizard.
void CopyPlannedFiles(TTestRun& run)
{
    const TInstallPlan plan = MakeInstallPlan(SetupState(), WizardResults());
    CopyFiles(plan.Files, plan.FileData, run, run);
}

uint64_t StoredBytes()
{
    uint64_t total = 0;
    for (const TFileRecord& file : SetupState().Files)
        total += static_cast<uint32_t>(file.StoredSize);
    return total;
}

TEST(InstallFiles, NewFilesAreLoggedAsTheyLandAndRolledBack)
{
    UseSetupFolder();
    TScratchFolder scratch("install-files");
    const std::string app = scratch.Path + "\\app";
    WizardResults().AppDir = app;
    TTestRun run;
    CopyPlannedFiles(run);

    EXPECT_EQ(Bytes(app + "\\spanning.dat"), Bytes(SpanningSource));
    EXPECT_FALSE(Bytes(app + "\\License.txt").empty());
    // No temporary file is left beside them.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((app + "\\*.tmp").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE);
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);

    const auto& records = run.Log.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Kind, ukRemoveDir);
    EXPECT_EQ(records[0].RecordString(0), app);
    EXPECT_EQ(records[1].Kind, ukRemoveFile);
    EXPECT_EQ(records[1].RecordString(0), app + "\\License.txt");
    EXPECT_EQ(records[1].RecordString(1), "");
    EXPECT_EQ(records[1].Extra, 0u);
    EXPECT_EQ(records[2].RecordString(0), app + "\\spanning.dat");
    EXPECT_EQ(run.Units, StoredBytes());
    EXPECT_EQ(run.Handled, (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(run.Outcome.Backups.empty());

    RollBack(run.Log, false);
    EXPECT_FALSE(IsDirectory(app));
}

TEST(InstallFiles, AFileThatWasThereIsMovedAsideNotDeleted)
{
    UseSetupFolder();
    TScratchFolder scratch("install-over");
    WizardResults().AppDir = scratch.Path;
    const std::string license = scratch.File("License.txt", "the user's own");
    TTestRun run;
    CopyPlannedFiles(run);

    EXPECT_NE(Bytes(license), "the user's own");
    ASSERT_EQ(run.Outcome.Backups.size(), 1u);
    EXPECT_EQ(Bytes(run.Outcome.Backups[0]), "the user's own");
    const auto& records = run.Log.Records();
    ASSERT_EQ(records.size(), 3u);
    // The way back comes first, so that it is undone last.
    EXPECT_EQ(records[0].Kind, ukRestoreFile);
    EXPECT_EQ(records[0].RecordString(0), run.Outcome.Backups[0]);
    EXPECT_EQ(records[0].RecordString(1), license);
    EXPECT_EQ(records[1].Kind, ukRemoveFile);
    EXPECT_EQ(records[1].RecordString(0), license);
    EXPECT_EQ(records[1].Extra, uint32_t{ufExisted});
    EXPECT_EQ(records[2].Extra, 0u);

    // The rollback puts the user's file back where it was.
    RollBack(run.Log, false);
    EXPECT_EQ(Bytes(license), "the user's own");
    EXPECT_FALSE(IsExistingFile(run.Outcome.Backups[0]));
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"License.txt"});
}

// A read-only file in the way: Retry clears the attribute, logged first, so
// that the rollback gives the file back its bytes and its attribute.
TEST(InstallFiles, ReadOnlyFileRetriedThenRolledBack)
{
    UseSetupFolder();
    TScratchFolder scratch("install-readonly");
    WizardResults().AppDir = scratch.Path;
    const std::string license = scratch.File("License.txt", "read only");
    ASSERT_TRUE(SetFileAttributesA(license.c_str(), FILE_ATTRIBUTE_READONLY));
    TTestRun run;
    TBoxSeen seen;
    ShowAndAnswer([&] { return CopyPlannedFiles(run), 0; }, IDRETRY, seen);
    EXPECT_EQ(seen.Caption, license);
    EXPECT_EQ(seen.Text, Msgs::ReadOnlyQuestion);
    EXPECT_NE(Bytes(license), "read only");
    EXPECT_FALSE(GetFileAttributesA(license.c_str()) & FILE_ATTRIBUTE_READONLY);
    ASSERT_GE(run.Log.Count(), 1u);
    EXPECT_EQ(run.Log.Records()[0].Kind, ukRestoreAttributes);

    RollBack(run.Log, false);
    EXPECT_EQ(Bytes(license), "read only");
    EXPECT_TRUE(GetFileAttributesA(license.c_str()) & FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA(license.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Ignore keeps the read-only file as it is; the gauge still moves past it.
TEST(InstallFiles, ReadOnlyFileIgnored)
{
    UseSetupFolder();
    TScratchFolder scratch("install-ignore");
    WizardResults().AppDir = scratch.Path;
    const std::string license = scratch.File("License.txt", "read only");
    ASSERT_TRUE(SetFileAttributesA(license.c_str(), FILE_ATTRIBUTE_READONLY));
    TTestRun run;
    TBoxSeen seen;
    ShowAndAnswer([&] { return CopyPlannedFiles(run), 0; }, IDIGNORE, seen);
    EXPECT_EQ(Bytes(license), "read only");
    EXPECT_EQ(run.Units, StoredBytes());
    ASSERT_EQ(run.Log.Count(), 1u);
    EXPECT_EQ(run.Log.Records()[0].RecordString(0), scratch.Path + "\\spanning.dat");
    SetFileAttributesA(license.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A destination that cannot be named fails its own attempt: the file
// question offers Ignore, and the other files are installed.
TEST(InstallFiles, ADestinationThatCannotBeExpandedCanBeIgnored)
{
    UseSetupFolder();
    SetupState().UserShellFolders = {};
    SetupState().Files[0].DestName = "{userdesktop}\\License.txt";
    TScratchFolder scratch("install-unnamed");
    WizardResults().AppDir = scratch.Path;
    TTestRun run;
    TBoxSeen seen;
    ShowAndAnswer([&] { return CopyPlannedFiles(run), 0; }, IDIGNORE, seen);
    EXPECT_EQ(seen.Caption, "{userdesktop}\\License.txt");
    EXPECT_NE(seen.Text.find(Msgs::InternalErrorC100), std::string::npos) << seen.Text;
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"spanning.dat"});
    EXPECT_EQ(run.Units, StoredBytes());
    ASSERT_EQ(run.Log.Count(), 1u);
    EXPECT_EQ(run.Log.Records()[0].RecordString(0), scratch.Path + "\\spanning.dat");
}

// Refuses every window this thread would make while it lives, so that no
// message box can be shown.
class TNoWindows {
public:
    TNoWindows() : Hook(SetWindowsHookExA(WH_CBT, Refuse, nullptr, GetCurrentThreadId())) {}
    ~TNoWindows() { UnhookWindowsHookEx(Hook); }
    TNoWindows(const TNoWindows&) = delete;
    TNoWindows& operator=(const TNoWindows&) = delete;

private:
    static LRESULT CALLBACK Refuse(int code, WPARAM wParam, LPARAM lParam)
    {
        return code == HCBT_CREATEWND ? 1 : CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK Hook;
};

// Raised by the run below at its third attempt at one file: no std::exception,
// so that it leaves the file phase at once.
struct TAskedAgain {};

class TCountingRun : public TTestRun {
public:
    void ShowFilename(const std::string& path) override
    {
        if (++Attempts == 3)
            throw TAskedAgain();
        TTestRun::ShowFilename(path);
    }
    int Attempts = 0;
};

// A failing step whose question cannot be shown ends the run as Abort
// does, instead of trying the step again for ever.
TEST(InstallFiles, AQuestionThatCannotBeShownAborts)
{
    UseSetupFolder();
    TScratchFolder scratch("install-no-box");
    WizardResults().AppDir = scratch.File("blocker") + "\\app";
    TCountingRun run;
    {
        TNoWindows noWindows;
        EXPECT_THROW(CopyPlannedFiles(run), ESilentAbort);
    }
    EXPECT_EQ(run.Attempts, 1);
    EXPECT_TRUE(run.Log.Empty());
}

// A new file the uninstall leaves is still taken away by a rollback.
TEST(InstallFiles, ANewFileTheUninstallLeavesGoesOnARollback)
{
    UseSetupFolder();
    SetupState().Files[0].Flags |= ffNoUninstall;
    TScratchFolder scratch("install-nouninstall");
    WizardResults().AppDir = scratch.Path;
    TTestRun run;
    CopyPlannedFiles(run);
    const std::string license = scratch.Path + "\\License.txt";
    EXPECT_TRUE(IsExistingFile(license));
    const auto& records = run.Log.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Kind, ukRollbackRemove);
    EXPECT_EQ(records[0].RecordString(0), license);
    EXPECT_EQ(records[1].Kind, ukRemoveFile);

    RollBack(run.Log, false);
    EXPECT_TRUE(scratch.Entries().empty());
}

// --- a shared file whose count cannot be written at first ------------------

const char* const SharedDlls = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

DWORD SharedCountOf(const std::string& path)
{
    DWORD count = 0;
    DWORD size = sizeof count;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SharedDlls, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    if (RegQueryValueExA(key, path.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&count), &size) != ERROR_SUCCESS)
        count = 0;
    RegCloseKey(key);
    return count;
}

void SetSharedCount(const std::string& path, std::optional<DWORD> count)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, SharedDlls, &key), ERROR_SUCCESS);
    if (count)
        RegSetValueExA(key, path.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*count), sizeof *count);
    else
        RegDeleteValueA(key, path.c_str());
    RegCloseKey(key);
}

std::size_t SharedFileRecords(const TUndoChanges& log)
{
    return std::count_if(log.Records().begin(), log.Records().end(), [](const TUndoRecord& record) {
        return record.Kind == ukRemoveFile && (record.Extra & ufShared);
    });
}

// What each change of the run finds written ahead: the users of the shared
// file that the log holds, and the file's count at that moment.
class TSharedCountJournal : public TChangeJournal {
public:
    TSharedCountJournal(const TUndoChanges& log, std::string file) : Log(log), File(std::move(file))
    {
        SetChangeJournal(this);
    }
    ~TSharedCountJournal() override { SetChangeJournal(nullptr); }
    TSharedCountJournal(const TSharedCountJournal&) = delete;
    TSharedCountJournal& operator=(const TSharedCountJournal&) = delete;

    void BeforeChange() override { Seen.push_back({SharedFileRecords(Log), SharedCountOf(File)}); }

    const TUndoChanges& Log;
    std::string File;
    std::vector<std::pair<std::size_t, DWORD>> Seen;
};

// Wherever the run is ended, the log on disk holds as many users of the
// shared file as its count has got from the run: its uninstall leaves the
// count of the program that was there first.
TEST(InstallFilesShared, TheLogWrittenAheadOfEachChangeHoldsTheUsersTheCountHasGot)
{
    UseSetupFolder();
    SetupState().Files[0].Flags |= ffSharedCount;
    TScratchFolder scratch("install-shared-ahead");
    WizardResults().AppDir = scratch.Path;
    const std::string license = scratch.Path + "\\License.txt";
    SetSharedCount(license, 1);
    TTestRun run;
    std::vector<std::pair<std::size_t, DWORD>> seen;
    {
        TSharedCountJournal journal(run.Log, license);
        CopyPlannedFiles(run);
        seen = journal.Seen;
    }
    SetSharedCount(license, std::nullopt);
    for (const auto& [users, count] : seen)
        EXPECT_EQ(users + 1, count) << users << " user(s) logged, count " << count;
    // Changes come both before the count's write and after it.
    EXPECT_EQ(seen.front().second, 1u);
    EXPECT_EQ(seen.back().second, 2u);
}

// The number of the first step of `operation` in a list of the fault hook.
std::string StepOf(const std::string& list, const std::string& operation)
{
    std::ifstream steps(list);
    std::string line;
    while (std::getline(steps, line))
        if (line.find("\t" + operation + "\t") != std::string::npos)
            return line.substr(0, line.find('\t'));
    return "";
}

// The count's write fails once and is retried: one user is logged for the
// one increment, so that the uninstall leaves the count of the program that
// was there first.
TEST(InstallFilesShared, ACountWrittenOnRetryIsOneUser)
{
    TScratchFolder scratch("install-shared-steps");
    const std::string list = scratch.Path + "\\steps.txt";
    {
        const TFaultPlanSetting listed(std::nullopt, list);
        EXPECT_EQ(RunSelfAsChild("InstallFilesSharedChild.*", "list"), 0u);
    }
    const std::string step = StepOf(list, "RegSetValue");
    ASSERT_FALSE(step.empty());
    const TFaultPlanSetting faults("fail:" + step + ":5");
    EXPECT_EQ(RunSelfAsChild("InstallFilesSharedChild.*", "retry"), 0u);
}

TEST(InstallFilesSharedChild, DISABLED_CountRetriedThenUninstalled)
{
    const std::string role = ChildRole();
    if (role.empty())
        GTEST_SKIP() << "runs only as a child process started by its parent test";
    UseSetupFolder();
    SetupState().Files[0].Flags |= ffSharedCount;
    TScratchFolder scratch("install-shared");
    WizardResults().AppDir = scratch.Path;
    const std::string license = scratch.Path + "\\License.txt";
    SetSharedCount(license, 1);
    TTestRun run;
    if (role == "list") {
        CopyPlannedFiles(run);
    } else {
        TBoxSeen seen;
        ShowAndAnswer([&] { return CopyPlannedFiles(run), 0; }, IDRETRY, seen);
        EXPECT_TRUE(seen.Found);
        EXPECT_EQ(SharedCountOf(license), 2u);
        EXPECT_EQ(SharedFileRecords(run.Log), 1u);
        TAnsweringDialogs dialogs;
        TUndoSystemWin system(UndoTextsEngine, DDETextsEnglish, dialogs);
        run.Log.Run(true, system);
        EXPECT_EQ(SharedCountOf(license), 1u);
        EXPECT_TRUE(IsExistingFile(license));
    }
    SetSharedCount(license, std::nullopt);
}

} // namespace
