// One setup run driven from outside as the sweep needs it: the wizard
// walked with its switches, every question answered by the fixed answers
// of SweepBoxes.h, and the end awaited; or a run without windows, only
// awaited.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "SweepBoxes.h"

struct TSetupRun {
    // setup.exe beside SETUP.0, and its switches (/DIR=, /GROUP=).
    std::string SetupExe;
    std::vector<std::string> Switches;
    // The fault hook's plan and step list; empty for none.
    std::string FaultPlan;
    std::string FaultList;
    TAnswerPolicy Answers;
    // Presses the progress window's Cancel while the run waits inside the
    // test library's self-registration (see SweepServerDll.cpp).
    bool CancelInProgressWindow = false;
    // Leaves the disk prompt by its Cancel.
    bool CancelDiskPrompt = false;
    // A file held open, without delete sharing, for as long as setup runs.
    std::string LockedFile;
    // Leaves at the welcome page by its Cancel, the exit question answered
    // Yes, after whatever setup shows before it: installs nothing.
    bool LeaveAtWelcome = false;
    // Runs with "/quiet /log QuietLog" instead of the wizard: nothing is
    // answered, and a window that appears is an error.
    std::string QuietLog;
};

struct TRunOutcome {
    // The finished page was reached (and left by its button); without
    // windows, the exit code says success.
    bool Completed = false;
    DWORD ExitCode = 0;
    // Each box met, in order: "Kind [caption] text".
    std::vector<std::string> Boxes;
    bool RollbackErrorShown = false;
};

// Throws std::runtime_error for what the sweep cannot answer (a box or a
// prompt it does not expect, a run that does not end); setup is then ended.
TRunOutcome RunSetup(const TSetupRun& run);
