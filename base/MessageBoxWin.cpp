#include "MessageBoxWin.h"

#include "WindowsAsideWin.h"

int ProgramMessageBox(const std::string& text, const char* caption, UINT flags)
{
    HWND owner = GetActiveWindow();
    TProgramWindowsAside aside(owner);
    return MessageBoxA(owner, text.c_str(), caption, flags);
}
