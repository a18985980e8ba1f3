#include "SelfRunWin.h"

#include <gtest/gtest.h>

#include "CmnFunc2Win.h"
#include "EnvironmentSettingWin.h"
#include "SysErrorWin.h"

namespace {

constexpr DWORD ChildTimeout = 120000;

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
    TEnvironmentSetting roleVariable("LEX_CHILD_ROLE", role);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start " << commandLine << ": " << SysErrorMessage(GetLastError());
        return static_cast<DWORD>(-1);
    }
    CloseHandle(process.hThread);
    DWORD exitCode = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, ChildTimeout) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &exitCode);
    else {
        ADD_FAILURE() << "child did not end: " << commandLine;
        TerminateProcess(process.hProcess, exitCode);
    }
    CloseHandle(process.hProcess);
    return exitCode;
}

TWineVersionSetting::TWineVersionSetting()
{
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Key, nullptr);
    std::string old;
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
    RegSetValueExA(Key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                   static_cast<DWORD>(name.size() + 1));
}
