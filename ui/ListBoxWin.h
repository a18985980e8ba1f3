#pragma once
// A list box and a drop-down list of texts. Both keep their items as
// strings (the UI driver and screen readers read them) and may be drawn by
// their owner: OnDrawRow then paints each row. Each item carries a number
// of the program's own.

#include <functional>
#include <string>

#include "GroundColorWin.h"
#include "WinControlWin.h"

// Draws one row: its index, its rectangle on `dc`, whether it is selected.
using TDrawItemEvent = std::function<void(int index, HDC dc, const RECT& rect, bool selected)>;

struct TListDesign {
    bool OwnerDrawn = false;
    bool Sorted = false;
    int ItemHeight = 0; // 0: the system's
};

// The message and notification numbers of a kind of list.
struct TListMessages {
    UINT Count, Add, Reset, TextLength, Text, Data, SetData, GetSelection, SetSelection, SetItemHeight;
    WORD SelectionChanged, DoubleClicked;
};

// What the list box and the combo box share: items and the selection.
class TCustomList : public TWinControl {
public:
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TDrawItemEvent OnDrawRow;

    int Count() const;
    // Index of the new item (its place in a sorted list).
    int AddItem(const std::string& text, LPARAM data = 0);
    void Clear();
    std::string Item(int index) const;
    LPARAM ItemData(int index) const;
    // -1 when nothing is selected.
    int ItemIndex() const;
    // Selects without raising OnClick; -1 clears the selection.
    void SetItemIndex(int index);
    void SetItemHeight(int height);
    void SetEnabled(bool enabled);
    void SetColor(COLORREF color);
    COLORREF Color() const { return Ground_.Color(); }

protected:
    TCustomList(TWinControl& parent, std::string name, int id, const TBounds& bounds, const TListMessages& messages);

    bool OnCommand(WORD code) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
    HBRUSH OnCtlColor(HDC dc) override;
    DWORD ListStyle(const TListDesign& design, DWORD ownerDrawn, DWORD sorted) const;

private:
    const TListMessages& Messages_;
    TGroundColor Ground_{GetSysColor(COLOR_WINDOW)};
};

class TListBox : public TCustomList {
public:
    TListBox(TWinControl& parent, std::string name, int id, const TBounds& bounds, const TListDesign& design);
};

// A drop-down list: the user picks an item, and cannot type.
class TComboBox : public TCustomList {
public:
    TComboBox(TWinControl& parent, std::string name, int id, const TBounds& bounds, const TListDesign& design);
};
