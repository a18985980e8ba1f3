/*
 * Creates install folders, parents first, and the first uninstall file. Each change's undo record
 * is written to the context's log through LoggedAhead before the change itself is made. A
 * FaultStep that reports true makes its step fail as the system call would.
 */
#include "InstallDirsWin.h"

#include <shlobj.h>

#include <stdexcept>

#include "CmnFunc2.h"
#include "CmnFunc2Win.h"
#include "FaultHookWin.h"
#include "FormatText.h"
#include "HandleFileWin.h"
#include "InstFuncWin.h"
#include "Msgs.h"
#include "PathParts.h"
#include "RollbackRecords.h"
#include "SetupState.h"
#include "ShellNotifyWin.h"
#include "SysErrorWin.h"
#include "WriteAhead.h"

namespace {

constexpr uint8_t dfNotifyShell = 4;

void NotifyShellOfNewDir(const std::string& dir)
{
    NotifyShell(SHCNE_MKDIR, SHCNF_PATH, dir);
    NotifyShell(SHCNE_UPDATEDIR, SHCNF_PATH | SHCNF_FLUSH, WithoutBackslashKeepRoot(ExtractFilePath(dir)));
}

void CreateEmptyFile(const std::string& path)
{
    if (FaultStep("CreateFile", path))
        throw EInOutError(SysErrorMessage(GetLastError()));
    // CREATE_NEW fails when the file already exists, so an existing file is never emptied.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw EInOutError(SysErrorMessage(GetLastError()));
    CloseHandle(file);
}

} // namespace

void CreateDirs(const std::string& path, uint8_t flags, TInstallContext& context)
{
    const std::string dir = WithoutBackslash(path);
    // The recursion ends at an empty path, a bare drive such as "C:", a folder that exists, or a
    // path that is its own parent.
    if (dir.empty() || dir.back() == ':' || IsDirectory(dir))
        return;
    const std::string parent = ExtractFilePath(dir);
    if (parent == dir)
        return;
    // Parents come first: for C:\A\B with neither present, the call for C:\A reaches C: and
    // returns, then C:\A is made, then C:\A\B.
    CreateDirs(parent, flags, context);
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
            if (FaultStep("CreateDirectory", absolute) || !CreateDirectoryA(absolute.c_str(), nullptr))
                throw std::runtime_error(FormatText(Msgs::CannotCreateDir, {dir}));
        });
    if (flags & dfNotifyShell)
        NotifyShellOfNewDir(dir);
    if (flags & dfDeleteAfterInstall)
        SetupState().DeleteAfterInstallDirs.push_back(dir);
}

TUninstallFilePattern ChooseUninstallFiles(const std::string& appDir, TInstallContext& context)
{
    for (int number = 0; number < UninstallNumbers; ++number) {
        const TUninstallFilePattern pattern(appDir, number);
        // A number is taken only when no file matches its name with '?' in place, so numbers
        // already in use are passed over.
        if (FindFirstEntry(pattern.Name('?')))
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
    // Every one of the UninstallNumbers numbers is in use.
    throw std::runtime_error(Msgs::TooManyFiles);
}
