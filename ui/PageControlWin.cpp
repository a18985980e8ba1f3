/*
 * Wraps a tab control whose tabs and sheets are kept in step: a new sheet registers itself through
 * AddSheet, which appends its tab and records it at the same index, so tab k selects Sheets_[k].
 * Selection changes, whether made by the user or by SetActivePage, show exactly the active sheet
 * and hide the rest.
 */
#include "PageControlWin.h"

#include <commctrl.h>

#include <algorithm>

#include "TextApiWin.h"

namespace {

void LoadTabControlClass()
{
    // The common controls' tab class is registered once per process, when the first page control
    // is made.
    static const bool loaded = [] {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
        return InitCommonControlsEx(&classes) != FALSE;
    }();
    (void)loaded;
}

} // namespace

TPageControl::TPageControl(TWinControl& parent, std::string name, int id, const TBounds& bounds)
    : TWinControl(parent, std::move(name), id, bounds)
{
    LoadTabControlClass();
    CreateHandle(WC_TABCONTROLA, {}, WS_CLIPCHILDREN | WS_TABSTOP, 0);
}

TBounds TPageControl::DisplayArea() const
{
    RECT rect{0, 0, Width(), Height()};
    TabCtrl_AdjustRect(Handle(), FALSE, &rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void TPageControl::InsertTab(const std::string& caption)
{
    // Sheets_ has not grown yet, so its size is the index of the new tab at the end.
    const auto index = static_cast<WPARAM>(Sheets_.size());
    if (!UseWideApi()) {
        // A copy, since pszText takes a non-const pointer.
        std::string text = caption;
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageA(Handle(), TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
        return;
    }
    TWideText text = WideFrom936(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(Handle(), TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
}

void TPageControl::AddSheet(TTabSheet& sheet)
{
    InsertTab(sheet.Caption());
    Sheets_.push_back(&sheet);
    // The tab row now exists, so every sheet takes the area below it.
    for (TTabSheet* each : Sheets_)
        each->SetBounds(DisplayArea());
    if (!Active_)
        SetActivePage(sheet);
    else
        sheet.SetVisible(false);
}

void TPageControl::SetActivePage(TTabSheet& sheet)
{
    auto found = std::find(Sheets_.begin(), Sheets_.end(), &sheet);
    if (found == Sheets_.end())
        return;
    TabCtrl_SetCurSel(Handle(), static_cast<int>(found - Sheets_.begin()));
    Active_ = &sheet;
    for (TTabSheet* each : Sheets_)
        each->SetVisible(each == Active_);
}

bool TPageControl::OnNotify(const NMHDR& header, LRESULT& result)
{
    // TCN_SELCHANGE is a negative constant, compared as the unsigned code.
    if (header.code != static_cast<UINT>(TCN_SELCHANGE))
        return false;
    const int selected = TabCtrl_GetCurSel(Handle());
    if (selected >= 0 && static_cast<size_t>(selected) < Sheets_.size())
        SetActivePage(*Sheets_[static_cast<size_t>(selected)]);
    result = 0;
    return true;
}

TTabSheet::TTabSheet(TPageControl& pages, std::string name, int id, const std::string& caption)
    : TContainer(pages, std::move(name), id, pages.DisplayArea(), GetSysColor(COLOR_BTNFACE))
{
    CreateHandle(RegisterWindowClass("LexTabSheet"), caption, WS_CLIPCHILDREN, 0);
    pages.AddSheet(*this);
}
