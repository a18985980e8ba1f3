/*
 * Wraps a system push button: clicks arrive as BN_CLICKED through OnCommand and raise OnClick,
 * while SetDefault and SetCancel register the button with its form for Enter and Esc.
 */
#include "ButtonWin.h"

#include "FormWin.h"

TButton::TButton(TWinControl& parent, std::string name, int id, const TBounds& bounds, const std::string& caption)
    : TWinControl(parent, std::move(name), id, bounds)
{
    CreateHandle("BUTTON", caption, BS_PUSHBUTTON | WS_TABSTOP, 0);
}

void TButton::SetDefault(bool isDefault)
{
    // BM_SETSTYLE changes only the look of the button; the form's own record decides what Enter
    // presses.
    SendMessageA(Handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    if (TForm* form = FormOf(Handle()))
        form->SetDefaultButton(isDefault ? this : nullptr);
}

void TButton::SetCancel(bool isCancel)
{
    if (TForm* form = FormOf(Handle()))
        form->SetCancelButton(isCancel ? this : nullptr);
}

bool TButton::OnCommand(WORD code)
{
    if (code != BN_CLICKED)
        return false;
    if (OnClick)
        OnClick(*this);
    return true;
}
