#include "RunAndWaitWin.h"

#include <windows.h>

#include "LoaderCommandLine.h"
#include "LoaderHelpersWin.h"
#include "LoaderText.h"
#include "ProcessWaitWin.h"

void RunAndWait(const std::string& program, const std::string& parameters)
{
  std::string command = CommandText(program, parameters);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    FailWithSystemError(CannotStartEngineText);
  CloseHandle(process.hThread);
  WaitForProcessPumpingMessages(process.hProcess);
  CloseHandle(process.hProcess);
}
