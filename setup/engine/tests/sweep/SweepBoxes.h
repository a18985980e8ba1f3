// The message boxes a setup run under the sweep may show, told apart by
// their texts, and the button the sweep presses in each: the answers are
// fixed, so that every run of the same plan takes the same path.
#pragma once

#include <string>

enum class TBoxKind {
    // The existing file has a higher version: keep it?
    NewerFile,
    // ffConfirmOverwrite: overwrite the existing file?
    ConfirmOverwrite,
    // The existing file is read-only: Retry clears the attribute.
    ReadOnly,
    // A failed file, INI, registry or self-registration step: Abort, Retry
    // or Ignore.
    ItemError,
    // Leave setup while it is running?
    ExitQuestion,
    // The end of a run that failed: rollback follows.
    InstallFailed,
    // A rollback step failed and says so.
    RollbackError,
    // Setup started again says that it takes back a run that ended before
    // its end.
    InterruptedRun,
    // Any other box with one OK button: an error shown on the way (an icon
    // that could not be made, a folder that could not be created).
    Notice,
    // Anything else: the sweep does not know what to answer.
    Unknown,
};

// What the failing step's question is answered with.
enum class TItemAnswer { Abort, Retry, Ignore };

struct TAnswerPolicy {
    TItemAnswer ItemError = TItemAnswer::Abort;
    // Whether a question to leave setup is expected (a cancel through the
    // progress window or the disk prompt) and answered Yes.
    bool LeaveWhenAsked = false;
};

TBoxKind ClassifyBox(const std::string& caption, const std::string& text, bool onlyOkButton);

// The button id (IDOK ... IDNO) to press; 0 for a box the sweep must not
// meet under this policy.
int AnswerFor(TBoxKind kind, const TAnswerPolicy& policy);

// For reports: "ItemError" and so on.
const char* BoxKindName(TBoxKind kind);
