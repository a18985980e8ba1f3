#include "LoaderHelpersWin.h"

#include "CmnFunc2Win.h"
#include "LoaderCommandLine.h"
#include "LoaderText.h"
#include "MessageBoxWin.h"
#include "SysErrorWin.h"
#include "WindowsVersionWin.h"

#include <stdexcept>

bool HasSwitch(const std::string& name)
{
  return HasSwitchIn(CommandTail(), name);
}

void FailWithSystemError(const std::string& text)
{
  throw std::runtime_error(SysErrorText(text, GetLastError()));
}

void ShowErrorBox(const std::string& text)
{
  ProgramMessageBox(ErrorBoxText(text), nullptr, MB_ICONERROR);
}

bool IsWin32s()
{
  return WindowsVersion().dwPlatformId == VER_PLATFORM_WIN32s;
}

TTempEngineFile::TTempEngineFile()
{
  char path[MAX_PATH];
  // Number 0: the system picks one that is free and creates the file.
  if (GetTempFileNameA(TempDir().c_str(), "INS", 0, path) == 0)
    FailWithSystemError(CannotCreateTempText);
  FilePath = path;
}

TTempEngineFile::~TTempEngineFile()
{
  DeleteFileA(FilePath.c_str());
}
