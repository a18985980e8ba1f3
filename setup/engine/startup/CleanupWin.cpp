#include "CleanupWin.h"

#include <windows.h>

#include <vector>

#include "CmnFunc2Win.h"
#include "FileApiWin.h"
#include "Msgs.h"
#include "RestartReplaceWin.h"
#include "RunLogWin.h"
#include "RunProgramWin.h"
#include "SetupState.h"
#include "WizardResults.h"

void LeaveCurrentDirectory()
{
    SetCurrentDirectory936(SetupState().WinDir);
}

// A file still in use, such as the backup of a library that a running
// program has loaded, goes at the next start of Windows instead of staying
// behind. Its deletion is scheduled last, so that an error doing it leaves
// the rest of the clean-up done.
void CleanUpAfterSetup()
{
    TSetupState& state = SetupState();
    LeaveCurrentDirectory();
    std::vector<std::string> inUse;
    for (const std::string& file : state.DeleteAfterInstallFiles) {
        if (!DeleteFile936(file) && IsFileInUseError(GetLastError()))
            inUse.push_back(file);
    }
    state.DeleteAfterInstallFiles.clear();
    for (const std::string& dir : state.DeleteAfterInstallDirs)
        RemoveDirectory936(dir);
    state.DeleteAfterInstallDirs.clear();
    if (!state.TmpDir.empty())
        DeleteDirTree(state.TmpDir);
    for (const std::string& file : inUse)
        ReplaceOnRestart(file, "");
    TWizardResults& results = WizardResults();
    if (results.RestartChosen) {
        ProcessRunLog().Write(Msgs::LogRestarting);
        results.RestartStarted = RestartComputer();
    }
}
