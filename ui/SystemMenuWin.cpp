#include "SystemMenuWin.h"

void AppendSystemMenuItem(HWND window, UINT command, const std::string& caption)
{
    AppendMenuA(GetSystemMenu(window, FALSE), MF_STRING, command, caption.c_str());
}

void AppendSystemMenuSeparator(HWND window, UINT command)
{
    AppendMenuA(GetSystemMenu(window, FALSE), MF_SEPARATOR, command, nullptr);
}
