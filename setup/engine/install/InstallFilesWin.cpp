#include "InstallFilesWin.h"

#include <windows.h>

#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "EntryQuestionWin.h"
#include "ExistingFileWin.h"
#include "FaultHookWin.h"
#include "FileApiWin.h"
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
#include "RunLogWin.h"
#include "SharedCountWin.h"
#include "SilentAbort.h"
#include "SysErrorWin.h"
#include "UniqueNameWin.h"
#include "WindowsVersionWin.h"
#include "WriteAhead.h"

namespace {

constexpr const char* SharedDllsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

bool MoveFileStep(const std::string& from, const std::string& to)
{
    return !FaultStep("MoveFile", from) && MoveFile936(from, to);
}

// Drops the records of `kind` with this `extra` and first string: written
// ahead for what is gone again, or is now logged otherwise (by every attempt
// at the file that got that far).
void RemoveRecords(TUndoChanges& log, uint8_t kind, uint32_t extra, const std::string& first)
{
    for (std::size_t i = log.Count(); i-- > 0;) {
        const TUndoRecord& record = log.Records()[i];
        if (record.Kind == kind && record.Extra == extra && record.RecordString(0) == first)
            log.Remove(i);
    }
}

// One file record, attempt after attempt until it is installed, kept or
// ignored.
class TFileCopy {
public:
    TFileCopy(TInstallContext& context, TFileCopyView& view, TSliceFinder& slices, const TPlannedFile& planned)
        : Context(context), View(view), Slices(slices), Backups(context.Outcome.Backups), File(planned.Record),
          Location(planned.Location), PlannedDestination(planned.Destination)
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
    void Rename(const std::string& backup);
    // Logs what takes the file away once it is in place, or waiting for the
    // restart in `pendingFile`; returns where its records begin.
    std::size_t LogPlacement(const std::string& pendingFile, uint32_t serverFlag);
    void ScheduleReplacement();
    void AfterInstalledOrKept();
    bool CountsSharedUse() const;
    void CountSharedUse();
    uint32_t RegServerFlag() const { return (File.Flags & ffRegisterServer) ? uint32_t{ufRegServer} : 0; }
    // The temporary file is no longer this attempt's: renamed into place, or
    // waiting for the restart.
    void ForgetTemporaryFile();
    void DeleteTemporaryFile();
    // Abort, Retry or Ignore after a failed attempt; false for Ignore.
    bool AskRetry(const std::exception& error);

    TInstallContext& Context;
    TFileCopyView& View;
    TSliceFinder& Slices;
    std::vector<std::string>& Backups;
    const TFileRecord& File;
    const TFileLocation& Location;
    // The uninstaller program's is the name reserved on the disk.
    const TExpanded& PlannedDestination;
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
    Destination = (File.Flags & ffUninstallerProgram) ? Context.UninstallFileName('0') : PlannedDestination.Get();
    Existed = IsExistingFile(Destination);
    DestinationNamed = true;
}

bool TFileCopy::AskRetry(const std::exception& error)
{
    const std::string& caption = DestinationNamed ? Destination : File.DestName;
    return AskRetryIgnoreAbort(FileErrorQuestion(ErrorContext, error.what()), caption) == TEntryAnswer::Retry;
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
        ProcessRunLog().Write(FormatText(Msgs::LogFileNew, {Destination}));
        Install();
    }
    AfterInstalledOrKept();
    return true;
}

// The run's log tells what became of each existing file, and why.
bool TFileCopy::KeepExisting(bool& retry)
{
    const auto decided = [this](bool keep, const char* why) {
        ProcessRunLog().Write(FormatText(keep ? Msgs::LogFileKept : Msgs::LogFileReplaced, {Destination, why}));
        return keep;
    };
    if (File.CopyMode == cmOnlyIfAbsent)
        return decided(true, Msgs::LogWhyOnlyIfAbsent);
    ErrorContext = Msgs::ContextReadExisting;
    const TFileDecision decision = DecideExistingFile(File, ReadExistingFile(Destination));
    if (decision.Verdict == TVersionVerdict::Keep)
        return decided(true, Msgs::LogWhyVersionRule);
    if (decision.Verdict == TVersionVerdict::AskKeepNewer &&
        ShowMessageBox(Msgs::ExistingNewerQuestion, Destination, mkError, MB_YESNO) == IDYES)
        return decided(true, Msgs::LogWhyNewerKept);
    if (decision.AskOverwrite &&
        ShowMessageBoxFmt(Msgs::OverwriteQuestion, {Destination}, "", mkConfirmation, MB_YESNO) != IDYES)
        return decided(true, Msgs::LogWhyNotOverwritten);
    if (!decision.AskReadOnly)
        return decided(false, Msgs::LogWhyVersionRule);
    if (AskRetryIgnoreAbort(Msgs::ReadOnlyQuestion, Destination) == TEntryAnswer::Ignore)
        return decided(true, Msgs::LogWhyReadOnlyIgnored);
    ErrorContext = Msgs::ContextChangeAttributes;
    ClearReadOnly();
    retry = true;
    return false;
}

void TFileCopy::ClearReadOnly()
{
    const DWORD attributes = FileAttributes936(Destination);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        RaiseSysError(GetLastError());
    LogAttributesRestore(Context.UndoLog(), Destination, attributes);
    if (FaultStep("SetFileAttributes", Destination) ||
        !SetFileAttributes936(Destination, attributes & ~FILE_ATTRIBUTE_READONLY))
        RaiseSysError(GetLastError());
}

void TFileCopy::Install()
{
    CopyToTemporaryFile();
    PutInPlace();
    ErrorContext.clear();
}

void TFileCopy::CopyToTemporaryFile()
{
    const TLocatedSource source = Slices.Locate(Location);
    ErrorContext = Msgs::ContextCreateFile;
    const std::string name = UniqueFileName(ExtractFilePath(FullPathName(Destination)), ".tmp");
    // Folders made for files are logged like any other: a rollback removes
    // them again when they are empty.
    CreateDirs(ExtractFilePath(name), 0, Context);
    // Logged ahead for the uninstall as for a rollback, and dropped with the
    // file: a run ended while the data is copied leaves no temporary file.
    HANDLE output = LoggedAhead(
        Context.UndoLog(),
        [&](TUndoChanges& log) {
            log.Add(ukRemoveFile, {name, ""}, 0);
        },
        [&] {
            if (FaultStep("CreateFile", name))
                RaiseSysError(GetLastError());
            HANDLE file = CreateFile936(name, GENERIC_WRITE, 0, CREATE_NEW);
            if (file == INVALID_HANDLE_VALUE)
                RaiseSysError(GetLastError());
            return file;
        });
    TempFile = name;
    THandle closer(output);
    ErrorContext = Msgs::ContextReadSource;
    std::unique_ptr<THandleDataFile> input = OpenSourceFile(source.Path);
    ErrorContext = Msgs::ContextCopyFile;
    CopyFileData(input, source.BaseOffset, File, Location, Slices, output, View);
}

// The existing file is never deleted: it goes aside, so that a failed
// rename or a rollback can put it back. The one exception is the empty file
// that reserves the uninstaller program's name: it is this run's own, and
// its removal is logged already.
void TFileCopy::PutInPlace()
{
    TUndoChanges& log = Context.UndoLog();
    std::string backup;
    if ((File.Flags & ffUninstallerProgram) && IsExistingFile(Destination)) {
        ErrorContext = Msgs::ContextReplaceExisting;
        if (FaultStep("DeleteFile", Destination) || !DeleteFile936(Destination))
            RaiseSysError(GetLastError());
    } else if (IsExistingFile(Destination)) {
        ErrorContext = Msgs::ContextReplaceExisting;
        const std::string name = UniqueFileName(ExtractFilePath(FullPathName(Destination)), ".tmp");
        const std::size_t logged = log.Count();
        LogFileRestore(log, name, Destination);
        if (MoveFileStep(Destination, name)) {
            backup = name;
            Backups.push_back(backup);
        } else {
            const DWORD error = GetLastError();
            log.DropFrom(logged);
            if (!(File.Flags & ffReplaceOnRestart) || !IsFileInUseError(error))
                RaiseSysError(error);
            ErrorContext = Msgs::ContextReplaceOnRestart;
            ScheduleReplacement();
            return;
        }
    }
    Rename(backup);
}

// The temporary file takes the destination's name; should that fail, the
// file moved aside comes back.
void TFileCopy::Rename(const std::string& backup)
{
    TUndoChanges& log = Context.UndoLog();
    ErrorContext = Msgs::ContextRename;
    // Self-registration is undone only for a file in place: until then its
    // record takes the file away and nothing more.
    const std::size_t placed = LogPlacement("", 0);
    if (!MoveFileStep(TempFile, Destination)) {
        const DWORD error = GetLastError();
        log.DropFrom(placed);
        if (!backup.empty() && MoveFileStep(backup, Destination))
            Backups.pop_back();
        RaiseSysError(error);
    }
    if (RegServerFlag()) {
        log.DropFrom(placed);
        LogPlacement("", RegServerFlag());
    }
    ForgetTemporaryFile();
    if (File.Flags & ffDeleteAfterInstall)
        Context.Outcome.DeleteAfterInstallFiles.push_back(Destination);
}

std::size_t TFileCopy::LogPlacement(const std::string& pendingFile, uint32_t serverFlag)
{
    TUndoChanges& log = Context.UndoLog();
    const std::size_t logged = log.Count();
    LogFilePlacement(log, {File.Flags, Destination, Existed, pendingFile, serverFlag, CountsSharedUse()});
    return logged;
}

// The destination is in use: the new file waits beside it for the restart.
void TFileCopy::ScheduleReplacement()
{
    LoggedAhead(
        Context.UndoLog(), [&](TUndoChanges&) { LogPlacement(TempFile, RegServerFlag()); },
        [&] { ReplaceOnRestart(TempFile, Destination); });
    Context.Outcome.NeedRestart = true;
    RestartPending = true;
    PendingFile = TempFile;
    ForgetTemporaryFile();
}

void TFileCopy::AfterInstalledOrKept()
{
    if ((File.Flags & ffRegisterServer) && !RestartPending)
        RegisterServer(Destination);
    if (CountsSharedUse())
        CountSharedUse();
}

bool TFileCopy::CountsSharedUse() const
{
    return (File.Flags & ffSharedCount) && WindowsVersion().dwMajorVersion >= 4;
}

// The count as it was is written ahead, for a rollback, which puts it back
// after the file's own record has taken its user off again. That record,
// the user the uninstall takes off, is logged only once the count has it:
// written ahead of the count, a run ended at the count's write would leave
// an uninstall that takes a user off a count that never got one. Logged
// right after the write, it is on disk before the next change. A count that
// could not be written takes its record along, so that a Retry logs one
// user for one increment, and an Ignore none.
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
    try {
        IncrementSharedCount(Destination, Existed, UndoTextsEngine.SharedKeyError);
    } catch (...) {
        log.DropFrom(countRecords);
        throw;
    }
    log.Add(ukRemoveFile, {Destination, PendingFile}, ufShared | RegServerFlag());
    if (!Existed && !RestartPending)
        RemoveRecords(log, ukRemoveFile, 0, Destination);
}

void TFileCopy::ForgetTemporaryFile()
{
    RemoveRecords(Context.UndoLog(), ukRemoveFile, 0, TempFile);
    TempFile.clear();
}

void TFileCopy::DeleteTemporaryFile()
{
    if (TempFile.empty())
        return;
    // One that cannot go keeps its record: the rollback or the uninstall
    // tries again.
    if (!FaultStep("DeleteFile", TempFile) && DeleteFile936(TempFile))
        ForgetTemporaryFile();
    TempFile.clear();
}

} // namespace

void CopyFiles(const std::vector<TPlannedFile>& files, const TFileDataSource& data, TInstallContext& context,
               TFileCopyView& view)
{
    TSliceFinder slices(data);
    for (std::size_t index = 0; index < files.size(); ++index) {
        const TPlannedFile& file = files[index];
        const uint64_t start = view.Position();
        TFileCopy(context, view, slices, file).Run();
        // Copied, kept or skipped: the gauge moves past the file's data.
        view.SetPosition(start + static_cast<uint32_t>(file.Record.StoredSize));
        context.FileHandled(index);
        context.CheckCancel();
    }
}
