/*
 * Wraps a system EDIT that can have its own colour: OnChange follows EN_CHANGE, and once SetColor
 * has been called the TGroundColor supplies the brush for every colour request.
 */
#include "EditWin.h"

TEdit::TEdit(TWinControl& parent, std::string name, int id, const TBounds& bounds, const std::string& text)
    : TWinControl(parent, std::move(name), id, bounds)
{
    CreateHandle("EDIT", text, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
}

bool TEdit::OnCommand(WORD code)
{
    // Without a handler, the notification is reported as unhandled.
    if (code != EN_CHANGE || !OnChange)
        return false;
    OnChange(*this);
    return true;
}

void TEdit::SetColor(COLORREF color)
{
    if (Ground_)
        Ground_->Set(color);
    else
        Ground_.emplace(color);
    Invalidate();
}

HBRUSH TEdit::OnCtlColor(HDC dc)
{
    return Ground_ ? Ground_->Paint(dc, Font().Color) : nullptr;
}
