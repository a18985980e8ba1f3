// Working out the directories behind the constants from what the system
// answers, as a pure function, so that every row (an unwritable system
// folder, a user without administrator rights, old Windows without shell
// folders) is tested without such a system.
#pragma once

#include <functional>
#include <string>

#include "SetupState.h"

struct TDirectoryInputs {
    std::string WindowsDir;
    std::string SystemDir;
    // Asked only when the system folder lies outside the Windows folder.
    std::function<bool()> SystemDirWritable;
    bool IsNT = false;
    int MajorVersion = 0;
    bool IsAdmin = false;
    // The "SystemDrive" variable; looked at on NT only.
    std::string SystemDriveVariable;
    // The registry's ProgramFilesDir and CommonFilesDir; empty when missing.
    std::string ProgramFilesPath;
    std::string CommonFilesPath;
    // The shell folders as the system names them, empty where it has none:
    // the user's five and the all-users ones (the fifth is the user's).
    TShellFolders UserFolders;
    TShellFolders CommonFolders;
    // The all-users application-data folder; empty where there is none.
    std::string CommonAppData;
};

TDirectories DeriveDirectories(const TDirectoryInputs& inputs);

// The all-users folder for an administrator when the system has one, else
// the user's.
std::string ChooseShellFolder(bool isAdmin, const std::string& commonFolder, const std::string& userFolder);

// CSIDL numbers of the five shell folders, user and all-users.
inline constexpr int UserFolderCsidl[5] = {0x10, 0x0B, 0x02, 0x07, 0x09};
inline constexpr int CommonFolderCsidl[5] = {0x19, 0x16, 0x17, 0x18, 0x09};
inline constexpr int CommonAppDataCsidl = 0x23;
