#include "MessageBoxWin.h"

#include "WindowTextWin.h"
#include "WindowsAsideWin.h"

int ProgramMessageBox(const std::string& text, const char* caption, UINT flags)
{
    HWND owner = GetActiveWindow();
    TProgramWindowsAside aside(owner);
    return MessageBox936(owner, text, caption, flags);
}
