/*
 * Adds string items and separators to the window's own modifiable copy of its system menu.
 * Captions are passed as wide text when the wide API is in use.
 */
#include "SystemMenuWin.h"

#include "TextApiWin.h"

void AppendSystemMenuItem(HWND window, UINT command, const std::string& caption)
{
    HMENU menu = GetSystemMenu(window, FALSE);
    if (UseWideApi())
        AppendMenuW(menu, MF_STRING, command, WideFrom936(caption).c_str());
    else
        AppendMenuA(menu, MF_STRING, command, caption.c_str());
}

void AppendSystemMenuSeparator(HWND window, UINT command)
{
    // A separator has no text, so the ANSI call serves in either mode.
    AppendMenuA(GetSystemMenu(window, FALSE), MF_SEPARATOR, command, nullptr);
}
