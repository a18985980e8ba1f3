#include "SetupChildFormWin.h"

// On a display of 256 colours the system asks the window that becomes
// active to realize its palette, and that is this one, above the
// background, nearly all the time. It realizes the background's, so that
// the gradient gets its colours back from a program whose palette had them;
// the background then paints again with them.
bool TSetupChildForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message != WM_QUERYNEWPALETTE)
        return TForm::OnMessage(message, wParam, lParam, result);
    const HWND background = GetWindow(Handle(), GW_OWNER);
    const auto palette = reinterpret_cast<HPALETTE>(SendMessageA(background, WM_SETUPPALETTE, 0, 0));
    if (!palette)
        return TForm::OnMessage(message, wParam, lParam, result);
    const HDC dc = GetDC(Handle());
    const HPALETTE old = SelectPalette(dc, palette, FALSE);
    const UINT changed = RealizePalette(dc);
    SelectPalette(dc, old, TRUE);
    ReleaseDC(Handle(), dc);
    if (changed != 0 && changed != GDI_ERROR)
        InvalidateRect(background, nullptr, TRUE);
    result = changed != 0 && changed != GDI_ERROR;
    return true;
}
