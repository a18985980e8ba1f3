// The constants of file names in the setup data ({app}, {win}, {group} ...)
// and their expansion.
#pragma once

#include <string>

#include "SetupState.h"

// What the constants stand for: the start-up values and the wizard's results.
struct TConstantValues {
    std::string SourceDir;
    std::string TmpDir;
    std::string AppDir;
    std::string WinDir;
    std::string SysDir;
    std::string SystemDrive;
    std::string ProgramFilesDir;
    std::string CommonFilesDir;
    std::string GroupName;
    TShellFolders UserShellFolders;
    TShellFolders PreferredShellFolders;
    std::string CommonAppDataDir;
};

// Replaces every known constant by its value; unknown names, lone braces and
// the first of two opening braces stay as they are. Inserted values are not
// expanded again; a backslash right behind a value that ends in one is
// dropped. Raises EError "Internal error C100" for {group} without
// a programs folder and for a shell folder the system does not have.
std::string ExpandConstants(const std::string& text, const TConstantValues& values);

// Whether `text` names {commonappdata} on a system without that folder. The
// directory and delete-at-uninstall records that do are left out there: what
// a program shares with every user of the machine then stays beside it.
bool NamesAbsentDataFolder(const std::string& text, const TConstantValues& values);

// Whether the full path `path` lies inside the folder `folder`.
bool LiesInside(const std::string& path, const std::string& folder);

// The values of the engine's one setup state and wizard results.
TConstantValues ConstantValuesOf(const TSetupState& state, const std::string& appDir, const std::string& groupName);
