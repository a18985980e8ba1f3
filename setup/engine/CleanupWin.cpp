/*
 * Ends setup: deletes the queued files, then the queued folders, then the temporary tree, and
 * restarts when that was chosen.
 */
#include "CleanupWin.h"

#include <windows.h>

#include "CmnFunc2Win.h"
#include "RunProgramWin.h"
#include "SetupState.h"
#include "WizardResults.h"

void LeaveCurrentDirectory()
{
    SetCurrentDirectoryA(SetupState().WinDir.c_str());
}

void CleanUpAfterSetup()
{
    TSetupState& state = SetupState();
    // Moves to the Windows folder first, since a current folder cannot be removed.
    LeaveCurrentDirectory();
    for (const std::string& file : state.DeleteAfterInstallFiles)
        DeleteFileA(file.c_str());
    state.DeleteAfterInstallFiles.clear();
    for (const std::string& dir : state.DeleteAfterInstallDirs)
        RemoveDirectoryA(dir.c_str());
    state.DeleteAfterInstallDirs.clear();
    if (!state.TmpDir.empty())
        DeleteDirTree(state.TmpDir);
    if (WizardResults().RestartChosen)
        RestartComputer();
}
