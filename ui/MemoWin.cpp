#include "MemoWin.h"

TMemo::TMemo(TWinControl& parent, std::string name, int id, const TBounds& bounds, bool verticalScrollBar)
    : TWinControl(parent, std::move(name), id, bounds)
{
    const DWORD scrollBar = verticalScrollBar ? WS_VSCROLL : 0;
    CreateHandle("EDIT", {}, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_TABSTOP | scrollBar, WS_EX_CLIENTEDGE);
}

HBRUSH TMemo::OnCtlColor(HDC dc)
{
    // A read-only edit would take the grey of a static; a memo stays white.
    SetTextColor(dc, Font().Color);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}
