#pragma once
// Pages behind tabs: a tab control whose sheets are containers laid over its
// display area, one shown at a time. A sheet's caption is its tab's text.

#include <vector>

#include "ContainerWin.h"

class TTabSheet;

class TPageControl : public TWinControl {
public:
    TPageControl(TWinControl& parent, std::string name, int id, const TBounds& bounds);

    TTabSheet* ActivePage() const { return Active_; }
    void SetActivePage(TTabSheet& sheet);
    // The client rectangle a sheet covers.
    TBounds DisplayArea() const;

protected:
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

private:
    friend class TTabSheet;
    void AddSheet(TTabSheet& sheet);
    void InsertTab(const std::string& caption);

    std::vector<TTabSheet*> Sheets_;
    TTabSheet* Active_ = nullptr;
};

class TTabSheet : public TContainer {
public:
    TTabSheet(TPageControl& pages, std::string name, int id, const std::string& caption);
};
