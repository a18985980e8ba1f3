/*
 * Makes every page at construction as a child covering the whole notebook, with only the first
 * shown, and switches pages by their visibility.
 */
#include "NotebookWin.h"

TNotebookPage::TNotebookPage(TWinControl& notebook, std::string name, int id, const TBounds& bounds, COLORREF color)
    : TContainer(notebook, std::move(name), id, bounds, color)
{
    CreateHandle(RegisterWindowClass("LexNotebookPage"), {}, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

TNotebook::TNotebook(TWinControl& parent, std::string name, int id, const TBounds& bounds, int pageCount)
    : TContainer(parent, std::move(name), id, bounds, GetSysColor(COLOR_BTNFACE))
{
    // Tab and the arrow keys move through the shown page's controls.
    CreateHandle(RegisterWindowClass("LexNotebook"), {}, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
    for (int i = 0; i < pageCount; ++i) {
        // Pages are named after the notebook with an index, for example a notebook named Steps
        // gives StepsPage0 and StepsPage1; each takes the notebook's colour.
        Pages_.push_back(std::make_unique<TNotebookPage>(*this, Name + "Page" + std::to_string(i), 0,
                                                         TBounds{0, 0, bounds.Width, bounds.Height}, Color()));
        Pages_.back()->SetVisible(i == 0);
    }
}

void TNotebook::SetPageIndex(int index)
{
    if (index == PageIndex_)
        return;
    // at throws for an index outside the pages before any visibility changes.
    Pages_.at(static_cast<size_t>(index))->SetVisible(true);
    Pages_.at(static_cast<size_t>(PageIndex_))->SetVisible(false);
    PageIndex_ = index;
}
