/*
 * Drives a list box or a combo box through one body of code: TCustomList sends the message numbers
 * found in a TListMessages table, so each list method maps to LB_ or CB_ messages by the table the
 * subclass passes. Selection and double-click notifications arrive through OnCommand, owner-drawn
 * rows through OnDrawItem, and the ground colour through OnCtlColor.
 */
#include "ListBoxWin.h"

#include "WindowTextWin.h"

TCustomList::TCustomList(TWinControl& parent, std::string name, int id, const TBounds& bounds,
                         const TListMessages& messages)
    : TWinControl(parent, std::move(name), id, bounds), Messages_(messages)
{}

// The caller passes its own kind's owner-drawn and sorted style bits; both lists add the tab stop
// and the vertical scroll bar.
DWORD TCustomList::ListStyle(const TListDesign& design, DWORD ownerDrawn, DWORD sorted) const
{
    // Owner-drawn lists keep their strings all the same, so that they can
    // be read from outside.
    return WS_TABSTOP | WS_VSCROLL | (design.OwnerDrawn ? ownerDrawn : 0) | (design.Sorted ? sorted : 0);
}

int TCustomList::Count() const
{
    return static_cast<int>(SendMessageA(Handle(), Messages_.Count, 0, 0));
}

int TCustomList::AddItem(const std::string& text, LPARAM data)
{
    // A negative index means the string was not added (LB_ERR or LB_ERRSPACE, or their combo box
    // twins), so no data is attached.
    const int index = static_cast<int>(SendTextMessage936(Handle(), Messages_.Add, 0, text));
    if (index >= 0)
        SendMessageA(Handle(), Messages_.SetData, static_cast<WPARAM>(index), data);
    return index;
}

void TCustomList::Clear()
{
    SendMessageA(Handle(), Messages_.Reset, 0, 0);
}

std::string TCustomList::Item(int index) const
{
    return ReceiveTextMessage936(Handle(), Messages_.TextLength, Messages_.Text, static_cast<WPARAM>(index));
}

LPARAM TCustomList::ItemData(int index) const
{
    return SendMessageA(Handle(), Messages_.Data, static_cast<WPARAM>(index), 0);
}

int TCustomList::ItemIndex() const
{
    return static_cast<int>(SendMessageA(Handle(), Messages_.GetSelection, 0, 0));
}

void TCustomList::SetItemIndex(int index)
{
    SendMessageA(Handle(), Messages_.SetSelection, static_cast<WPARAM>(index), 0);
}

void TCustomList::SetItemHeight(int height)
{
    // The index argument is 0; for a fixed-height list the one height applies to all rows.
    SendMessageA(Handle(), Messages_.SetItemHeight, 0, height);
    Invalidate();
}

void TCustomList::SetEnabled(bool enabled)
{
    EnableWindow(Handle(), enabled);
}

void TCustomList::SetColor(COLORREF color)
{
    Ground_.Set(color);
    Invalidate();
}

bool TCustomList::OnCommand(WORD code)
{
    // Each notification raises its event only when a handler is set; otherwise false is returned
    // and the code is not claimed.
    if (code == Messages_.SelectionChanged && OnClick) {
        OnClick(*this);
        return true;
    }
    if (code == Messages_.DoubleClicked && OnDblClick) {
        OnDblClick(*this);
        return true;
    }
    return false;
}

bool TCustomList::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    // itemID is -1 when there is no item to draw, for example for an empty list that only shows
    // its focus; such calls, and calls with no OnDrawRow, are not handled here.
    if (!OnDrawRow || item.itemID == static_cast<UINT>(-1))
        return false;
    OnDrawRow(static_cast<int>(item.itemID), item.hDC, item.rcItem, (item.itemState & ODS_SELECTED) != 0);
    // The focus rectangle is drawn after the row, over whatever OnDrawRow painted.
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &item.rcItem);
    return true;
}

HBRUSH TCustomList::OnCtlColor(HDC dc)
{
    return Ground_.Paint(dc, Font().Color);
}

namespace {

// Field order follows TListMessages: count, add, reset, text length, text, data get and set,
// selection get and set, item height, then the two notifications.
const TListMessages ListBoxMessages{LB_GETCOUNT,  LB_ADDSTRING,     LB_RESETCONTENT, LB_GETTEXTLEN,
                                    LB_GETTEXT,   LB_GETITEMDATA,   LB_SETITEMDATA,  LB_GETCURSEL,
                                    LB_SETCURSEL, LB_SETITEMHEIGHT, LBN_SELCHANGE,   LBN_DBLCLK};
const TListMessages ComboBoxMessages{CB_GETCOUNT,  CB_ADDSTRING,     CB_RESETCONTENT, CB_GETLBTEXTLEN,
                                     CB_GETLBTEXT, CB_GETITEMDATA,   CB_SETITEMDATA,  CB_GETCURSEL,
                                     CB_SETCURSEL, CB_SETITEMHEIGHT, CBN_SELCHANGE,   CBN_DBLCLK};

} // namespace

TListBox::TListBox(TWinControl& parent, std::string name, int id, const TBounds& bounds, const TListDesign& design)
    : TCustomList(parent, std::move(name), id, bounds, ListBoxMessages)
{
    CreateHandle("LISTBOX", {},
                 ListStyle(design, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, LBS_SORT) | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                 WS_EX_CLIENTEDGE);
    if (design.ItemHeight > 0)
        SetItemHeight(design.ItemHeight);
}

TComboBox::TComboBox(TWinControl& parent, std::string name, int id, const TBounds& bounds, const TListDesign& design)
    : TCustomList(parent, std::move(name), id, bounds, ComboBoxMessages)
{
    CreateHandle("COMBOBOX", {}, ListStyle(design, CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CBS_SORT) | CBS_DROPDOWNLIST,
                 0);
    if (design.ItemHeight > 0) {
        // The field and the rows of the list.
        SendMessageA(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), design.ItemHeight);
        SendMessageA(Handle(), CB_SETITEMHEIGHT, 0, design.ItemHeight);
    }
}
