// The stub REMOVE32.EXE: its command line, the uninstaller's, and its texts.
#pragma once

#include <string>

inline constexpr int StubParamCount = 3;
inline constexpr const char* StubSwitch = "/U";
// The prefix of the temporary copy of the uninstaller.
inline constexpr const char* UninstallerCopyPrefix = "UN-";

inline constexpr const char* UninstallerMissingText =
    "Uninstall data could not be found at the specified location. Cannot uninstall.";
inline constexpr const char* TempFileFailedText = "GetTempFileName failed";
inline constexpr const char* CopyFailedText = "Error creating temporary file";
inline constexpr const char* CreateProcessFailedText = "CreateProcess failed";

// "/U", with the letters a-z taken as upper case.
bool IsUninstallSwitch(const std::string& param);

// The copy's path and the log's path, each quoted when it holds a blank.
std::string UninstallerCommandLine(const std::string& copyPath, const std::string& logPath);
