// The fault hook of the 64-bit test build. Every call of the installation
// run and its rollback that changes the machine, and every cancel check,
// passes here first as a numbered step, so that a test can make any one of
// them fail, cancel there or end the process there, and then check that the
// machine is exactly as it was. The shipped programs are built without it:
// there both functions are empty and inline.
//
// LEX_FAULT holds the plan (see FaultPlan.h); LEX_FAULT_LIST names a file to
// which each step is appended as "number<TAB>operation<TAB>target".
#pragma once

#include <string>

#include "ChangeJournalWin.h"
#include "ChangeStepLogWin.h"

#ifdef LEX_FAULT_HOOK

// Call right before the system call it stands for; the run's write-ahead
// journal is brought up to date first (ChangeJournalWin.h), in every build,
// and the journal's own writes are no steps. True when the step is to
// fail: the system error code is then set (SetLastError) and the caller must
// behave exactly as when the call itself fails. A "kill" step ends the
// process here; a "cancel" step makes the next FaultCancelCheck true.
bool FaultStep(const char* operation, const std::string& target);

// Call inside every cancel check: a numbered step of its own, true when a
// cancel planned here or at an earlier step is due.
bool FaultCancelCheck();

// The DDE service that stands for Program Manager: the one LEX_FAULT_PROGMAN
// names, so that a test can talk to a server of its own, or else "PROGMAN".
std::string ProgmanServiceName();

#else

inline bool FaultStep(const char* operation, const std::string& target)
{
    if (!JournalBeforeChange())
        NoteChangeStep(operation, target);
    return false;
}
inline bool FaultCancelCheck()
{
    return false;
}
inline std::string ProgmanServiceName()
{
    return "PROGMAN";
}

#endif
