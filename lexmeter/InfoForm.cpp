/*
 * Builds the information window: a page control filling the client area less an 8-pixel margin,
 * one tab sheet per InfoPages entry, and in each sheet a memo holding that page's text. The form's
 * vectors own the sheets and memos, indexed like InfoPages.
 */
#include "InfoForm.h"

#include <string>

#include "InfoTexts.h"
#include "SideFormDesign.h"

namespace {

constexpr int ClientWidth = 588;
constexpr int ClientHeight = 386;
constexpr int Margin = 8;

} // namespace

TtestForm4::TtestForm4()
    : TForm(SideWindowDesign("testForm4", "信息", ClientWidth, ClientHeight)),
      PageControl1(*this, "PageControl1", idInfoPageControl,
                   {Margin, Margin, ClientWidth - 2 * Margin, ClientHeight - 2 * Margin})
{
    // Every sheet first: each new tab may change the area the sheets cover.
    for (int k = 0; k < InfoPageCount; ++k)
        Sheets_.push_back(std::make_unique<TTabSheet>(PageControl1, "TabSheet" + std::to_string(k + 1),
                                                      idInfoSheet + k + 1, InfoPages[k].Caption));
    for (int k = 0; k < InfoPageCount; ++k) {
        TTabSheet& sheet = *Sheets_[k];
        // Memo k fills its sheet from the top left, gets the id idInfoMemo + k + 1, and takes its
        // scroll bar choice from the page's entry.
        Memos_.push_back(std::make_unique<TMemo>(sheet, "Memo" + std::to_string(k + 1), idInfoMemo + k + 1,
                                                 TBounds{0, 0, sheet.Width(), sheet.Height()},
                                                 InfoPages[k].VerticalScrollBar));
        Memos_.back()->SetText(InfoPages[k].Text);
    }
    // Index 2 is the third tab.
    PageControl1.SetActivePage(*Sheets_[InfoStartPage]);
}
