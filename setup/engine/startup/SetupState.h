// The setup data and the start-up values, loaded once before any window
// exists and read by the wizard, the installation run and the end of setup.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "SetupData.h"
#include "UnattendedSwitches.h"

// The five shell folders of the new shell: desktop, start menu, programs,
// startup, send-to.
using TShellFolders = std::array<std::string, 5>;
inline constexpr std::size_t ProgramsFolderIndex = 2;

// Where the engine was started from and what its switches asked for.
struct TStartupSwitches {
    bool StartedByLoader = false;
    std::string LoaderFile;
    std::int32_t DataOffset = 0;
    std::int32_t FileDataOffset = 0;
    std::string SourceDir;
    std::string InitialDir;
    std::string InitialGroup;
    // "/quiet", "/passive", "/norestart", "/forcerestart", "/log", "/?".
    TUnattendedSwitches Unattended;
};

// The directories behind {win}, {sys}, {sd}, {pf}, {cf} and the shell-folder
// constants.
struct TDirectories {
    std::string WinDir;
    std::string SysDir;
    std::string SystemDrive;
    std::string ProgramFilesDir;
    std::string CommonFilesDir;
    TShellFolders UserShellFolders;
    TShellFolders PreferredShellFolders;
    // {commonappdata}: the application data that every user of the machine
    // shares; empty where the system has no such folder.
    std::string CommonAppDataDir;
};

// The texts are empty when absent (a text block is never empty).
struct TSetupState : TSetupData, TStartupSwitches, TDirectories {
    std::string TmpDir;
    bool IsAdmin = false;
    // Sizes of today's files add up beyond 4 GB: summed in 64 bits.
    std::uint64_t TotalFileBytes = 0;
    bool GroupWanted = false;
    bool NeedRestart = false;
    std::vector<std::string> DeleteAfterInstallFiles;
    std::vector<std::string> DeleteAfterInstallDirs;
};

// The one instance of the engine process.
TSetupState& SetupState();
