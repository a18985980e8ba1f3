// Runs this test program again as a child process, for tests that need a
// fresh process: a command line of their own, a changed Windows version, a
// process-wide setting that cannot be undone.
#pragma once

#include <windows.h>

#include <string>

// The child runs the tests matching `filter`, which are disabled ones so
// that only their parents run them, with LEX_CHILD_ROLE set to `role`; `extraParams` are appended to its command line.
// `programPath` runs another copy of this program instead. Returns the child's exit code.
DWORD RunSelfAsChild(const std::string& filter, const std::string& role, const std::string& extraParams = "",
                     const std::string& programPath = "");

// The role this process was started with; empty in the parent.
std::string ChildRole();

// Skips the current test unless this process runs as a child in `role`.
#define LEX_ONLY_AS_CHILD(role)                                                                                        \
    if (ChildRole() != (role))                                                                                         \
    GTEST_SKIP() << "runs only as a child process started by its parent test"
