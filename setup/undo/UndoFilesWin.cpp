// The undo steps of folders and files, and the restore steps that put files
// and their attributes back.
#include <shlobj.h>

#include "CmnFunc2Win.h"
#include "FaultHookWin.h"
#include "FileApiWin.h"
#include "FileReplaceWin.h"
#include "FindFilesWin.h"
#include "FormatText.h"
#include "RestartReplaceWin.h"
#include "SharedCountWin.h"
#include "ShellNotifyWin.h"
#include "SysErrorWin.h"
#include "UndoRules.h"
#include "UndoSystemWin.h"

namespace {

// A folder removed a moment ago can linger while handles to it close.
constexpr int RemovedDirWaitRounds = 20;
// With 20 rounds of 250 ms each, the wait for lingering folders lasts at most 5 seconds.
constexpr DWORD RemovedDirWaitMs = 250;
// The attributes SetFileAttributes takes; the others are the system's to set.
constexpr DWORD SettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_TEMPORARY |
                                     FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A folder still counts as listed when the first entry found for its path has the directory
// attribute.
bool DirectoryStillListed(const std::string& path)
{
    const std::optional<TEntryFacts> entry = FirstEntry936(path);
    return entry && (entry->Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

void TUndoSystemWin::WaitForRemovedSubdirs(const std::string& dir) const
{
    const std::string prefix = dir + "\\";
    for (int round = 0; round < RemovedDirWaitRounds; ++round) {
        bool lingering = false;
        // Only folders removed earlier beneath this one are checked. The trailing backslash keeps
        // "C:\A" from matching "C:\AB\x".
        for (std::size_t i = 0; i < RemovedDirs.Count() && !lingering; ++i)
            lingering = RemovedDirs[i].compare(0, prefix.size(), prefix) == 0 && DirectoryStillListed(RemovedDirs[i]);
        if (!lingering)
            return;
        Sleep(RemovedDirWaitMs);
    }
}

void TUndoSystemWin::RemoveDir(const std::string& dir, bool notify)
{
    // A path that is missing or is not a folder is left alone without any error.
    if (!IsDirectory(dir))
        return;
    // This process's current folder would keep the folder in use.
    SetCurrentDirectory936(WindowsDir());
    // Waiting first keeps subfolders that are still listed from making this folder look non-empty.
    WaitForRemovedSubdirs(dir);
    // A folder that still holds something, or is in use, stays: not a failure.
    if (FaultStep("RemoveDirectory", dir) || !RemoveDirectory936(dir))
        return;
    // The folder is recorded so that a later removal of its parent waits for it to clear.
    RemovedDirs.AddUnique(dir);
    if (notify) {
        NotifyShell(SHCNE_RMDIR, 0, dir);
        // AddUnique keeps each parent folder only once in the refresh list.
        RefreshDirs.AddUnique(ParentDirOf(dir));
    }
}

bool TUndoSystemWin::SharedCountIsLast(const std::string& file)
{
    return IsLastSharedUser(file, UndoTexts.SharedKeyError);
}

bool TUndoSystemWin::DecrementSharedCount(const std::string& file)
{
    return ::DecrementSharedCount(file, UndoTexts.SharedKeyError);
}

bool TUndoSystemWin::FileExists(const std::string& file)
{
    DWORD attributes = PathAttributes(file);
    // A folder at that path does not count as a file.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool TUndoSystemWin::ConfirmRemoveSharedFile(const std::string& file)
{
    return Dialogs.AskYesNo(FormatText(UndoTexts.SharedFileQuestion, {file}), UndoTexts.SharedFileCaption);
}

bool TUndoSystemWin::UnregisterServer(const std::string& file)
{
    using DllUnregisterServerFn = HRESULT(WINAPI*)();
    // The library's own code changes the machine as it loads and runs.
    if (FaultStep("UnregisterServer", file))
        return false;
    HMODULE library = LoadLibrary936(file);
    if (!library)
        return false;
    bool done = false;
    try {
        // The pointer is cast through void* because GetProcAddress returns a general procedure
        // pointer.
        auto unregister = reinterpret_cast<DllUnregisterServerFn>(
            reinterpret_cast<void*>(GetProcAddress(library, "DllUnregisterServer")));
        done = unregister && SUCCEEDED(unregister());
    } catch (...) {
        // Any C++ exception thrown from the library's call counts as not unregistered.
        done = false;
    }
    // The library is freed in every outcome once it has loaded.
    FreeLibrary(library);
    return done;
}

bool TUndoSystemWin::DeleteLoggedFile(const std::string& file, bool notify)
{
    // Help companion files are deleted first, and any failure to delete them is ignored.
    for (const std::string& companion : HelpCompanionFiles(file)) {
        if (!FaultStep("DeleteFile", companion))
            DeleteFile936(companion);
    }
    // A file that is already gone counts as deleted.
    if (!FileExists(file))
        return true;
    // A failed delete returns false instead of raising, so the caller decides what to do.
    if (FaultStep("DeleteFile", file) || !DeleteFile936(file))
        return false;
    if (notify) {
        NotifyShell(SHCNE_DELETE, 0, file);
        RefreshDirs.AddUnique(ParentDirOf(file));
    }
    return true;
}

void TUndoSystemWin::CancelPendingReplacement(const std::string& tempFile, const std::string&)
{
    CancelReplaceOnRestart(tempFile);
}

void TUndoSystemWin::RestoreFile(const std::string& backup, const std::string& original)
{
    // When there is no backup, there is nothing to move back, and no error is raised.
    if (!FileExists(backup))
        return;
    if (!ReplaceFileWith(backup, original))
        RaiseSysError(original, GetLastError());
}

void TUndoSystemWin::RestoreAttributes(const std::string& file, uint32_t attributes)
{
    // A path that no longer exists is skipped.
    if (PathAttributes(file) == INVALID_FILE_ATTRIBUTES)
        return;
    // Only settable bits are kept. For example, DIRECTORY together with READONLY gives READONLY,
    // and DIRECTORY alone gives 0, which is written as NORMAL.
    const DWORD settable = attributes & SettableAttributes;
    if (FaultStep("SetFileAttributes", file) ||
        !SetFileAttributes936(file, settable ? settable : FILE_ATTRIBUTE_NORMAL))
        RaiseSysError(file, GetLastError());
}
