/*
 * Derives TDirectories from TDirectoryInputs without asking the system anything except through the
 * SystemDirWritable callback, so each combination of inputs can be given by a test.
 */
#include "DirectoryRules.h"

#include "CmnFunc2.h"
#include "PathParts.h"

namespace {

// Tries the SystemDrive variable on NT, then the drive of the Windows folder, then "C:". For
// example, not NT with WindowsDir "D:\WINDOWS" gives "D:".
std::string SystemDriveOf(const TDirectoryInputs& inputs)
{
    std::string drive = inputs.IsNT ? inputs.SystemDriveVariable : std::string();
    if (drive.empty())
        drive = ExtractFileDrive(inputs.WindowsDir);
    return drive.empty() ? "C:" : drive;
}

} // namespace

std::string ChooseShellFolder(bool isAdmin, const std::string& commonFolder, const std::string& userFolder)
{
    return isAdmin && !commonFolder.empty() ? commonFolder : userFolder;
}

TDirectories DeriveDirectories(const TDirectoryInputs& inputs)
{
    TDirectories dirs;
    dirs.WinDir = inputs.WindowsDir;
    dirs.SysDir = inputs.SystemDir;
    // The callback runs only when the system folder does not begin with the Windows folder's text.
    // "C:\WINDOWS\SYSTEM" under "C:\WINDOWS" is kept without asking; a system folder elsewhere
    // that cannot be written to falls back to the Windows folder.
    if (dirs.SysDir.compare(0, dirs.WinDir.size(), dirs.WinDir) != 0 && !inputs.SystemDirWritable())
        dirs.SysDir = dirs.WinDir;
    dirs.SystemDrive = SystemDriveOf(inputs);
    dirs.ProgramFilesDir =
        inputs.ProgramFilesPath.empty() ? dirs.SystemDrive + "\\Program Files" : inputs.ProgramFilesPath;
    dirs.CommonFilesDir =
        inputs.CommonFilesPath.empty() ? WithBackslash(dirs.ProgramFilesDir) + "Common Files" : inputs.CommonFilesPath;
    // Below version 4 the shell folders and CommonAppDataDir keep the values of a
    // default-constructed TDirectories.
    if (inputs.MajorVersion >= 4) {
        for (std::size_t i = 0; i < dirs.UserShellFolders.size(); ++i) {
            dirs.UserShellFolders[i] = WithoutBackslashKeepRoot(inputs.UserFolders[i]);
            dirs.PreferredShellFolders[i] = WithoutBackslashKeepRoot(
                ChooseShellFolder(inputs.IsAdmin, inputs.CommonFolders[i], inputs.UserFolders[i]));
        }
        dirs.CommonAppDataDir = WithoutBackslashKeepRoot(inputs.CommonAppData);
    }
    return dirs;
}
