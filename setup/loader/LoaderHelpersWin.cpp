/*
 * Thin loader wrappers: a switch test on this process's command tail, errors raised with system
 * text, an ownerless error box, and a Win32s platform check.
 */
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

void FailWithSystemError(const std::string& text, DWORD code)
{
    throw std::runtime_error(SysErrorText(text, code));
}

void ShowErrorBox(const std::string& text)
{
    ProgramMessageBox(ErrorBoxText(text), nullptr, MB_ICONERROR);
}

bool IsWin32s()
{
    return WindowsVersion().dwPlatformId == VER_PLATFORM_WIN32s;
}
