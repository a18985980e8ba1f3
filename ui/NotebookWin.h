#pragma once
// Pages laid over each other without tabs: the program shows one at a time.
// Each page is a container on which controls are made.

#include <memory>
#include <vector>

#include "ContainerWin.h"

class TNotebookPage : public TContainer {
public:
    TNotebookPage(TWinControl& notebook, std::string name, int id, const TBounds& bounds, COLORREF color);
};

class TNotebook : public TContainer {
public:
    TNotebook(TWinControl& parent, std::string name, int id, const TBounds& bounds, int pageCount);

    int PageCount() const { return static_cast<int>(Pages_.size()); }
    TNotebookPage& Page(int index) { return *Pages_.at(static_cast<size_t>(index)); }
    int PageIndex() const { return PageIndex_; }
    void SetPageIndex(int index);

private:
    std::vector<std::unique_ptr<TNotebookPage>> Pages_;
    int PageIndex_ = 0;
};
