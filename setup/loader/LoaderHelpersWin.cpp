#include "LoaderHelpersWin.h"

#include "CmnFunc2Win.h"
#include "LoaderCommandLine.h"
#include "LoaderText.h"

#include <stdexcept>

bool HasSwitch(const std::string& name)
{
  return HasSwitchIn(CommandTail(), name);
}

void FailWithSystemError(const std::string& text, DWORD code)
{
  throw std::runtime_error(SysErrorText(text, code));
}

void ShowErrorBox(const std::string& text)
{
  MessageBoxA(nullptr, ErrorBoxText(text).c_str(), nullptr, MB_ICONERROR);
}

bool IsWin32s()
{
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32s;
}
