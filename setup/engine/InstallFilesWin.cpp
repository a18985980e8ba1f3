#include "InstallFilesWin.h"

#include <windows.h>

#include <functional>

#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "Constants.h"
#include "ExistingFileWin.h"
#include "FaultHookWin.h"
#include "FileDecision.h"
#include "FormatText.h"
#include "HandleWin.h"
#include "InstallRules.h"
#include "Msgs.h"
#include "PathParts.h"
#include "RegisterServerWin.h"
#include "RegistryKeysWin.h"
#include "RestartReplaceWin.h"
#include "RollbackCaptureWin.h"
#include "RollbackRecords.h"
#include "SetupState.h"
#include "SharedCountWin.h"
#include "SilentAbort.h"
#include "SysErrorWin.h"
#include "UniqueNameWin.h"
#include "WindowsVersionWin.h"
#include "WizardResults.h"

namespace {

constexpr const char* SharedDllsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
constexpr UINT RetryQuestionButtons = MB_ABORTRETRYIGNORE | MB_DEFBUTTON2;

bool MoveFileStep(const std::string& from, const std::string& to)
{
    return !FaultStep("MoveFile", from) && MoveFileA(from.c_str(), to.c_str());
}

// One file record, attempt after attempt until it is installed, kept or
// ignored.
class TFileCopy {
public:
    TFileCopy(TInstallContext& context, TFileCopyView& view, std::vector<std::string>& backups, const TFileRecord& file,
              const TFileLocation& location, std::function<std::string()> destinationOf)
        : Context(context), View(view), Backups(backups), File(file), Location(location),
          DestinationOf(std::move(destinationOf))
    {}

    void Run();

private:
    // False when the read-only attribute was cleared and the file must be
    // tried again from the start.
    bool Attempt();
    // Names the destination at the first attempt that gets that far: its
    // expansion can fail like any other step, and a Retry tries it again.
    void NameDestination();
    // True when the existing file is to be kept; false to replace it, or to
    // try again (`retry`) after clearing its read-only attribute.
    bool KeepExisting(bool& retry);
    void ClearReadOnly();
    void Install();
    void CopyToTemporaryFile();
    void PutInPlace();
    void LogRollbackRemoval();
    void ScheduleReplacement();
    void AfterInstalledOrKept();
    void CountSharedUse();
    uint32_t RegServerFlag() const { return (File.Flags & ffRegisterServer) ? uint32_t{ufRegServer} : 0; }
    void DeleteTemporaryFile();
    // Abort, Retry or Ignore after a failed attempt; false for Ignore.
    bool AskRetry(const std::exception& error);

    TInstallContext& Context;
    TFileCopyView& View;
    std::vector<std::string>& Backups;
    const TFileRecord& File;
    const TFileLocation& Location;
    const std::function<std::string()> DestinationOf;
    bool DestinationNamed = false;
    std::string Destination;
    // Decided once: a Retry must not take our own new file for the user's.
    bool Existed = false;

    std::string ErrorContext;
    // The temporary file while this attempt owns it.
    std::string TempFile;
    // The temporary file that waits for the restart to take its place.
    std::string PendingFile;
    bool RestartPending = false;
};

void TFileCopy::Run()
{
    for (;;) {
        try {
            if (Attempt())
                return;
        } catch (const ESilentAbort&) {
            DeleteTemporaryFile();
            throw;
        } catch (const std::exception& error) {
            DeleteTemporaryFile();
            if (!AskRetry(error))
                return;
        } catch (...) {
            DeleteTemporaryFile();
            throw;
        }
    }
}

void TFileCopy::NameDestination()
{
    if (DestinationNamed)
        return;
    Destination = DestinationOf();
    Existed = IsExistingFile(Destination);
    DestinationNamed = true;
}

bool TFileCopy::AskRetry(const std::exception& error)
{
    const std::string& caption = DestinationNamed ? Destination : File.DestName;
    switch (ShowMessageBox(FileErrorQuestion(ErrorContext, error.what()), caption, mkError, RetryQuestionButtons)) {
    case IDABORT:
        throw ESilentAbort();
    case IDIGNORE:
        return false;
    default:
        return true;
    }
}

bool TFileCopy::Attempt()
{
    RestartPending = false;
    PendingFile.clear();
    ErrorContext.clear();
    NameDestination();
    View.ShowFilename(Destination);
    if (Existed) {
        bool retry = false;
        const bool keep = KeepExisting(retry);
        if (retry)
            return false;
        if (!keep)
            Install();
    } else {
        Install();
    }
    AfterInstalledOrKept();
    return true;
}

bool TFileCopy::KeepExisting(bool& retry)
{
    if (File.CopyMode == cmOnlyIfAbsent)
        return true;
    ErrorContext = Msgs::ContextReadExisting;
    const TFileDecision decision = DecideExistingFile(File, ReadExistingFile(Destination));
    if (decision.Verdict == TVersionVerdict::Keep)
        return true;
    if (decision.Verdict == TVersionVerdict::AskKeepNewer &&
        ShowMessageBox(Msgs::ExistingNewerQuestion, Destination, mkError, MB_YESNO) == IDYES)
        return true;
    if (decision.AskOverwrite &&
        ShowMessageBoxFmt(Msgs::OverwriteQuestion, {Destination}, "", mkConfirmation, MB_YESNO) != IDYES)
        return true;
    if (!decision.AskReadOnly)
        return false;
    switch (ShowMessageBox(Msgs::ReadOnlyQuestion, Destination, mkError, RetryQuestionButtons)) {
    case IDABORT:
        throw ESilentAbort();
    case IDRETRY:
        ErrorContext = Msgs::ContextChangeAttributes;
        ClearReadOnly();
        retry = true;
        return false;
    default:
        return true;
    }
}

void TFileCopy::ClearReadOnly()
{
    const DWORD attributes = GetFileAttributesA(Destination.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        RaiseSysError(GetLastError());
    LogAttributesRestore(Context.UndoLog(), Destination, attributes);
    if (FaultStep("SetFileAttributes", Destination) ||
        !SetFileAttributesA(Destination.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY))
        RaiseSysError(GetLastError());
}

void TFileCopy::Install()
{
    CopyToTemporaryFile();
    PutInPlace();
    ErrorContext.clear();
    if (!(File.Flags & (ffUninstallerProgram | ffNoUninstall | ffSharedCount)))
        Context.UndoLog().Add(ukRemoveFile, {Destination, PendingFile},
                              (Existed ? uint32_t{ufExisted} : 0) | RegServerFlag());
    else if (File.Flags & (ffNoUninstall | ffSharedCount))
        // A shared file is logged for the uninstall only once its count is
        // written, which can fail: till then, only this record takes it away.
        LogRollbackRemoval();
}

void TFileCopy::CopyToTemporaryFile()
{
    const TLocatedSource source = LocateFileSource(Location);
    ErrorContext = Msgs::ContextCreateFile;
    const std::string name = UniqueFileName(ExtractFilePath(FullPathName(Destination)), ".tmp");
    // Folders made for files are logged like any other: a rollback removes
    // them again when they are empty.
    CreateDirs(ExtractFilePath(name), 0, Context);
    if (FaultStep("CreateFile", name))
        RaiseSysError(GetLastError());
    HANDLE output = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        RaiseSysError(GetLastError());
    TempFile = name;
    THandle closer(output);
    ErrorContext = Msgs::ContextReadSource;
    std::unique_ptr<THandleDataFile> input = OpenSourceFile(source.Path);
    ErrorContext = Msgs::ContextCopyFile;
    CopyFileData(input, source.BaseOffset, File, Location, output, View);
}

// The existing file is never deleted: it goes aside, so that a failed
// rename or a rollback can put it back. The one exception is the empty file
// that reserves the uninstaller program's name: it is this run's own, and
// its removal is logged already.
void TFileCopy::PutInPlace()
{
    std::string backup;
    if ((File.Flags & ffUninstallerProgram) && IsExistingFile(Destination)) {
        ErrorContext = Msgs::ContextReplaceExisting;
        if (FaultStep("DeleteFile", Destination) || !DeleteFileA(Destination.c_str()))
            RaiseSysError(GetLastError());
    } else if (IsExistingFile(Destination)) {
        ErrorContext = Msgs::ContextReplaceExisting;
        const std::string name = UniqueFileName(ExtractFilePath(FullPathName(Destination)), ".tmp");
        if (MoveFileStep(Destination, name)) {
            backup = name;
            LogFileRestore(Context.UndoLog(), backup, Destination);
            Backups.push_back(backup);
        } else {
            const DWORD error = GetLastError();
            if (!(File.Flags & ffReplaceOnRestart) || !IsFileInUseError(error))
                RaiseSysError(error);
            ErrorContext = Msgs::ContextReplaceOnRestart;
            ScheduleReplacement();
            return;
        }
    }
    ErrorContext = Msgs::ContextRename;
    if (!MoveFileStep(TempFile, Destination)) {
        const DWORD error = GetLastError();
        if (!backup.empty() && MoveFileStep(backup, Destination))
            Backups.pop_back();
        RaiseSysError(error);
    }
    TempFile.clear();
    if (File.Flags & ffDeleteAfterInstall)
        SetupState().DeleteAfterInstallFiles.push_back(Destination);
}

// The uninstall leaves the file; a rollback takes away what this run made
// where nothing was: the new file, or the one waiting for the restart.
void TFileCopy::LogRollbackRemoval()
{
    if (!PendingFile.empty())
        AddRollbackRemoval(Context.UndoLog(), PendingFile, rrPendingFile);
    else if (!Existed)
        AddRollbackRemoval(Context.UndoLog(), Destination, rrFile);
}

// The destination is in use: the new file waits beside it for the restart.
void TFileCopy::ScheduleReplacement()
{
    ReplaceOnRestart(TempFile, Destination);
    SetupState().NeedRestart = true;
    RestartPending = true;
    PendingFile = TempFile;
    TempFile.clear();
}

void TFileCopy::AfterInstalledOrKept()
{
    if ((File.Flags & ffRegisterServer) && !RestartPending)
        RegisterServer(Destination);
    if ((File.Flags & ffSharedCount) && WindowsVersion().dwMajorVersion >= 4)
        CountSharedUse();
}

// Logged before the count changes: the count as it was comes back after
// the file's own record has taken its user off again. A count that could
// not be written takes its records along, so that a Retry logs one user
// for one increment, and an Ignore none.
void TFileCopy::CountSharedUse()
{
    TUndoChanges& log = Context.UndoLog();
    HKEY key = nullptr;
    const LONG opened = CreateKeyLogged(HKEY_LOCAL_MACHINE, SharedDllsKey, log, key);
    if (opened != ERROR_SUCCESS)
        throw EInOutError(FormatText(UndoTextsEngine.SharedKeyError, {SharedDllsKey}));
    RegCloseKey(key);
    const std::size_t countRecords = log.Count();
    LogSharedCountRestore(log, Destination);
    log.Add(ukRemoveFile, {Destination, PendingFile}, ufShared | RegServerFlag());
    try {
        IncrementSharedCount(Destination, Existed, UndoTextsEngine.SharedKeyError);
    } catch (...) {
        log.DropFrom(countRecords);
        throw;
    }
}

void TFileCopy::DeleteTemporaryFile()
{
    if (TempFile.empty())
        return;
    if (!FaultStep("DeleteFile", TempFile))
        DeleteFileA(TempFile.c_str());
    TempFile.clear();
}

} // namespace

void CopyFiles(TInstallContext& context, TFileCopyView& view, std::vector<std::string>& backups)
{
    ResetLastDiskDir();
    const TSetupState& state = SetupState();
    const TWizardResults& results = WizardResults();
    const TConstantValues values = ConstantValuesOf(state, results.AppDir, results.GroupName);
    for (std::size_t index = 0; index < state.Files.size(); ++index) {
        const TFileRecord& file = state.Files[index];
        const auto destination = [&] {
            return (file.Flags & ffUninstallerProgram) ? context.UninstallFileName('0')
                                                       : ExpandConstants(file.DestName, values);
        };
        const uint64_t start = view.Position();
        TFileCopy(context, view, backups, file, state.FileLocations[index], destination).Run();
        // Copied, kept or skipped: the gauge moves past the file's data.
        view.SetPosition(start + static_cast<uint32_t>(file.StoredSize));
        context.FileHandled(index);
        context.CheckCancel();
    }
}
