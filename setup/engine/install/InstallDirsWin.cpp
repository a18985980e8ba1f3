#include "InstallDirsWin.h"

#include <shlobj.h>

#include "BareSystemWin.h"
#include "CmnFunc2.h"
#include "CmnFunc2Win.h"
#include "Constants.h"
#include "Error.h"
#include "FaultHookWin.h"
#include "FileApiWin.h"
#include "FindFilesWin.h"
#include "FolderSecurityWin.h"
#include "FolderTrustWin.h"
#include "FormatText.h"
#include "HandleFileWin.h"
#include "InstFuncWin.h"
#include "Msgs.h"
#include "PathParts.h"
#include "RollbackRecords.h"
#include "ShellNotifyWin.h"
#include "SysErrorWin.h"
#include "WriteAhead.h"

namespace {

constexpr uint8_t dfNotifyShell = 4;

void NotifyShellOfNewDir(const std::string& dir)
{
    NotifyShell(SHCNE_MKDIR, 0, dir);
    NotifyShell(SHCNE_UPDATEDIR, SHCNF_FLUSH, WithoutBackslashKeepRoot(ExtractFilePath(dir)));
}

void CreateEmptyFile(const std::string& path)
{
    if (FaultStep("CreateFile", path))
        RaiseSysError(GetLastError());
    HANDLE file = CreateFile936(path, GENERIC_WRITE, 0, CREATE_NEW);
    if (file == INVALID_HANDLE_VALUE)
        RaiseSysError(GetLastError());
    CloseHandle(file);
}

// Whether the folder is for the program, or for data that every user of the
// machine shares.
enum class TFolderUse { Program, SharedData };

// Makes the folder `absolute`. A program folder whose parent others may
// change would take in their rights: it gets those of Program Files instead,
// so that an administrator never runs or deletes what a user put there. On
// the 95 family and on volumes without access lists there are none to give.
bool MakeFolder(const std::string& absolute, TFolderUse use)
{
    TFolderSecurity security;
    DWORD error = 0;
    const bool ownRights =
        RunsOnNT() && VolumeKeepsAccessLists(absolute.c_str()) &&
        (use == TFolderUse::SharedData || OthersMayChange(WithoutBackslashKeepRoot(ExtractFilePath(absolute)).c_str()));
    if (ownRights && !security.Make(use == TFolderUse::SharedData ? frSharedData : frProgram, &error)) {
        SetLastError(error);
        return false;
    }
    return CreateDirectory936(absolute, security.Get());
}

// CreateDirs, with the folder `path` itself (not the parents made for it)
// made for `use`.
void CreateDirsFor(const std::string& path, uint8_t flags, TFolderUse use, TInstallContext& context)
{
    const std::string dir = WithoutBackslash(path);
    if (dir.empty() || dir.back() == ':' || IsDirectory(dir))
        return;
    const std::string parent = ExtractFilePath(dir);
    if (parent == dir)
        return;
    CreateDirsFor(parent, flags, TFolderUse::Program, context);
    const std::string absolute = FullPathName(dir);
    // Logged ahead of the folder, which does not exist yet: removing it if
    // empty undoes nothing else.
    LoggedAhead(
        context.UndoLog(),
        [&](TUndoChanges& log) {
            if (flags & (dfDeleteAfterInstall | dfNoUninstall))
                // With dfDeleteAfterInstall the clean-up deletes it only
                // after a rollback has passed its parents by: the rollback
                // takes it away too, when empty, so that the parents it made
                // can go as well.
                AddRollbackRemoval(log, dir, rrFolder);
            else
                log.Add(ukRemoveDir, {dir}, (flags & dfNotifyShell) ? udNotify : 0);
        },
        [&] {
            if (FaultStep("CreateDirectory", absolute) || !MakeFolder(absolute, use))
                throw EError(FormatText(Msgs::CannotCreateDir, {dir}));
        });
    if (flags & dfNotifyShell)
        NotifyShellOfNewDir(dir);
    if (flags & dfDeleteAfterInstall)
        context.Outcome.DeleteAfterInstallDirs.push_back(dir);
}

} // namespace

void CreateDirs(const std::string& path, uint8_t flags, TInstallContext& context)
{
    CreateDirsFor(path, flags, TFolderUse::Program, context);
}

void CreatePlannedDirs(const std::vector<TPlannedDir>& dirs, const std::string& commonAppDataDir,
                       TInstallContext& context)
{
    for (const TPlannedDir& planned : dirs) {
        const std::string& dir = planned.Path.Get();
        const bool shared = planned.FromRecord && !commonAppDataDir.empty() &&
                            LiesInside(FullPathName(WithoutBackslash(dir)), FullPathName(commonAppDataDir));
        CreateDirsFor(dir, planned.Flags, shared ? TFolderUse::SharedData : TFolderUse::Program, context);
    }
}

TUninstallFilePattern ChooseUninstallFiles(const std::string& appDir, TInstallContext& context)
{
    for (int number = 0; number < UninstallNumbers; ++number) {
        const TUninstallFilePattern pattern(appDir, number);
        if (FirstEntry936(pattern.Name('?')))
            continue;
        const std::string program = pattern.Name('0');
        LoggedAhead(
            context.UndoLog(),
            [&](TUndoChanges& log) {
                log.Add(ukRemoveFile, {program, ""}, 0);
            },
            [&] { CreateEmptyFile(program); });
        return pattern;
    }
    throw EError(Msgs::TooManyFiles);
}
