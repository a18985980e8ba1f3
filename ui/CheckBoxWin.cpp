/*
 * Check boxes and radio buttons share one base that wraps a system BUTTON of the given style. With
 * the auto styles the system toggles or selects the button on a click, and after that OnCommand
 * raises OnClick. OnCtlColor paints these buttons on the colour of their parent container.
 */
#include "CheckBoxWin.h"

#include "ContainerWin.h"

TCheckableButton::TCheckableButton(TWinControl& parent, std::string name, int id, const TBounds& bounds,
                                   const std::string& caption, DWORD style)
    : TWinControl(parent, std::move(name), id, bounds)
{
    CreateHandle("BUTTON", caption, style, 0);
}

bool TCheckableButton::Checked() const
{
    // A button in BST_INDETERMINATE state also counts as unchecked.
    return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckableButton::SetChecked(bool checked)
{
    SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckableButton::SetEnabled(bool enabled)
{
    EnableWindow(Handle(), enabled);
}

bool TCheckableButton::OnCommand(WORD code)
{
    if (code != BN_CLICKED)
        return false;
    if (OnClick)
        OnClick(*this);
    return true;
}

HBRUSH TCheckableButton::OnCtlColor(HDC dc)
{
    // The ground of the page it sits on, not the system's button face.
    auto* container = dynamic_cast<TContainer*>(Parent());
    // Outside a container, returning null leaves the system colours in place.
    if (!container)
        return nullptr;
    SetBkColor(dc, container->Color());
    SetTextColor(dc, Font().Color);
    // All these buttons share one brush, which is remade only when the colour asked for differs
    // from the last one; the old brush is deleted at that point, so only one exists at a time.
    static HBRUSH brush = nullptr;
    static COLORREF brushColor = 0;
    if (!brush || brushColor != container->Color()) {
        if (brush)
            DeleteObject(brush);
        brush = CreateSolidBrush(container->Color());
        brushColor = container->Color();
    }
    return brush;
}

TCheckBox::TCheckBox(TWinControl& parent, std::string name, int id, const TBounds& bounds, const std::string& caption)
    : TCheckableButton(parent, std::move(name), id, bounds, caption, BS_AUTOCHECKBOX | WS_TABSTOP)
{}

TRadioButton::TRadioButton(TWinControl& parent, std::string name, int id, const TBounds& bounds,
                           const std::string& caption, bool firstOfGroup)
    : TCheckableButton(parent, std::move(name), id, bounds, caption,
                       BS_AUTORADIOBUTTON | WS_TABSTOP | (firstOfGroup ? WS_GROUP : 0))
{}
