/*
 * Shows a message box owned by the thread's active window.
 */
#include "MessageBoxWin.h"

int ShowMessageBox(const std::string& text, const std::string& caption, UINT flags)
{
    return MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), flags);
}
