// The stub REMOVE32.EXE: its command line, the uninstaller's, its texts and
// its exit code. It links no C or C++ run time.
#pragma once

#include <stdint.h>

#include "BareString.h"
#include "ExitCodes.h"

inline constexpr const char* StubSwitch = "/U";
// The prefix of the private folder and of the uninstaller's copy in it.
inline constexpr const char* UninstallerCopyPrefix = "UN-";

inline constexpr const char* UninstallerMissingText =
    "Uninstall data could not be found at the specified location. Cannot uninstall.";
inline constexpr const char* TempFileFailedText = "GetTempFileName failed";
inline constexpr const char* CopyFailedText = "Error creating temporary file";
inline constexpr const char* CreateProcessFailedText = "CreateProcess failed";

// What the stub ends with when it could not run the uninstaller (after its
// message): the uninstaller's own code for an uninstall that failed; and
// when its parameters are not the uninstall command's (without a message).
// Otherwise it ends with the uninstaller's exit code.
inline constexpr uint32_t StubFailedExitCode = ecFailed;
inline constexpr uint32_t StubBadCommandLineExitCode = ecBadCommandLine;

// The three parameters of "/U <uninstaller program> <log>" and the
// uninstaller's switches behind them ("/quiet", "/log <file>").
struct TStubParams {
    TBareString Switch;
    TBareString Program;
    TBareString Log;
    // The rest of the command line from the first switch on, as it was
    // typed; empty when there is none. The uninstaller reads it.
    const char* Switches = "";
};

// True when `tail` holds three parameters, the first being "/U" with the
// letters a-z taken as upper case, and nothing behind them but what starts
// with a switch ("/" or "-").
bool ReadStubParams(const char* tail, TStubParams& params);

// The copy's path and the log's path, each quoted when it holds a blank,
// then the switches as they are.
void AppendUninstallerCommand(TBareString& out, const char* copyPath, const char* logPath, const char* switches);
