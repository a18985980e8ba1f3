// Runs this test program again as a child process, for tests that need a
// fresh process: a command line of their own, a changed Windows version, a
// process-wide setting that cannot be undone.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The child runs the tests matching `filter`, which are disabled ones so
// that only their parents run them, with LEX_CHILD_ROLE set to `role`;
// `extraParams` are appended to its command line. `programPath` runs another
// copy of this program instead. Returns the child's exit code; a child that
// ran no test to the end (a filter that matches none, a role that every test
// skips) fails the calling test.
DWORD RunSelfAsChild(const std::string& filter, const std::string& role, const std::string& extraParams = "",
                     const std::string& programPath = "");

// The role this process was started with; empty in the parent.
std::string ChildRole();

// Wine's own setting for the Windows version it reports to processes started
// afterwards; put back when the object goes.
class TWineVersionSetting {
public:
    TWineVersionSetting();
    ~TWineVersionSetting();
    TWineVersionSetting(const TWineVersionSetting&) = delete;
    TWineVersionSetting& operator=(const TWineVersionSetting&) = delete;
    // A version name of Wine's, such as "nt351", "win95" or "win7".
    void Set(const std::string& name) const;

private:
    HKEY Key = nullptr;
    std::optional<std::string> Previous;
};

// Skips the current test unless this process runs as a child in `role`.
#define LEX_ONLY_AS_CHILD(role)                                                                                        \
    if (ChildRole() != (role))                                                                                         \
    GTEST_SKIP() << "runs only as a child process started by its parent test"
