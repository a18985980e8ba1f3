/*
 * RunSelfAsChild starts this program again with a gtest filter, passing a role and a report path
 * through environment variables. In the child, a listener registered at static initialization
 * writes how many tests ran to the end. The parent reads that count and fails the calling test
 * when it is missing or zero. TWineVersionSetting saves Wine's Version value when made, then
 * restores it, or deletes it if there was none, when it goes.
 */
#include "SelfRunWin.h"

#include <gtest/gtest.h>

#include "CmnFunc2Win.h"
#include "EnvironmentSettingWin.h"
#include "ScratchFolderWin.h"
#include "SysErrorWin.h"
#include "TextApiWin.h"

namespace {

constexpr DWORD ChildTimeout = 120000;
constexpr char ReportVariable[] = "LEX_CHILD_REPORT";

// In a child, writes how many tests ran to the end (neither skipped nor
// filtered out) into the file its parent named, so that a child whose
// filter or role matched nothing cannot pass for one that passed.
class TRanTestsReport : public testing::EmptyTestEventListener {
public:
    explicit TRanTestsReport(std::string path) : Path(std::move(path)) {}
    void OnTestProgramEnd(const testing::UnitTest& unit) override
    {
        // Successful plus failed counts leave out skipped and filtered tests, so a child whose
        // tests all skipped writes 0.
        WriteFileText(Path, std::to_string(unit.successful_test_count() + unit.failed_test_count()));
    }

private:
    std::string Path;
};

// Runs during static initialization, so the listener is already registered when the child's tests
// run; gtest owns the appended listener.
const bool ReportRegistered = [] {
    const std::string path = ReadEnvVar(ReportVariable);
    if (!path.empty())
        testing::UnitTest::GetInstance()->listeners().Append(new TRanTestsReport(path));
    return true;
}();

// The command line goes through the wide function, so that a child run
// with code page 1252 still sees the Chinese of its parameters.
DWORD RunAndWait(const std::string& commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    TWideText line = WideFrom936(commandLine);
    // Handles are inherited; CreateProcessW needs a writable command line, which the TWideText
    // copy provides.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start " << commandLine << ": " << SysErrorMessage(GetLastError());
        return static_cast<DWORD>(-1);
    }
    CloseHandle(process.hThread);
    DWORD exitCode = static_cast<DWORD>(-1);
    // A child still running after ChildTimeout (two minutes) is reported and killed, and -1 as a
    // DWORD is returned for it.
    if (WaitForSingleObject(process.hProcess, ChildTimeout) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &exitCode);
    else {
        ADD_FAILURE() << "child did not end: " << commandLine;
        TerminateProcess(process.hProcess, exitCode);
    }
    CloseHandle(process.hProcess);
    return exitCode;
}

} // namespace

std::string ChildRole()
{
    return ReadEnvVar("LEX_CHILD_ROLE");
}

DWORD RunSelfAsChild(const std::string& filter, const std::string& role, const std::string& extraParams,
                     const std::string& programPath)
{
    std::string program = programPath.empty() ? CommandParam(0) : programPath;
    std::string commandLine = "\"" + program + "\" --gtest_filter=" + filter + " --gtest_also_run_disabled_tests";
    if (!extraParams.empty())
        commandLine += " " + extraParams;
    TScratchFolder reportFolder("child-report");
    const std::string report = reportFolder.Path + "\\ran.txt";
    // The folder and both variables live until the function returns, so the child inherits the
    // variables and the folder is deleted only after the report has been read.
    TEnvironmentSetting roleVariable("LEX_CHILD_ROLE", role);
    TEnvironmentSetting reportVariable(ReportVariable, report);
    const DWORD exitCode = RunAndWait(commandLine);
    const std::string ran = FileText(report);
    // An empty report means the child never reached the end of its run; "0" means every test
    // skipped or none matched the filter.
    if (ran.empty() || ran == "0")
        ADD_FAILURE() << "the child ran no test: " << commandLine << " as \"" << role << "\"";
    return exitCode;
}

TWineVersionSetting::TWineVersionSetting()
{
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Key, nullptr);
    std::string old;
    // Records whether Version existed, so that the destructor deletes it again instead of
    // restoring a value that was never there.
    if (ReadRegString(Key, "Version", old))
        Previous = old;
}

TWineVersionSetting::~TWineVersionSetting()
{
    if (Previous)
        Set(*Previous);
    else
        RegDeleteValueA(Key, "Version");
    RegCloseKey(Key);
}

void TWineVersionSetting::Set(const std::string& name) const
{
    // The size counts the terminating zero, as REG_SZ data does.
    RegSetValueExA(Key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                   static_cast<DWORD>(name.size() + 1));
}
