#include "StubCommandLine.h"

#include "CmnFunc2.h"
#include "UninstText.h"

bool IsUninstallSwitch(const std::string& param)
{
    return UpperCaseAscii(param) == StubSwitch;
}

std::string UninstallerCommandLine(const std::string& copyPath, const std::string& logPath)
{
    return QuoteIfSpaced(copyPath) + " " + QuoteIfSpaced(logPath);
}
