// A label that shows a path shortened with three dots to fit its width.
#pragma once

#include "LabelWin.h"

class TNewPathLabel : public TWinControl {
public:
    TNewPathLabel(TWinControl& parent, std::string name, int id, const TBounds& bounds);

    void SetAlignment(TAlignment alignment);
    void SetTransparent(bool transparent);
    void SetWordWrap(bool wordWrap);
    void SetEnabled(bool enabled);
    // What is drawn: the caption shortened to the label's width.
    std::string ShownText() const;

protected:
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

private:
    TAlignment Alignment_ = TAlignment::Left;
    bool Transparent_ = false;
    bool WordWrap_ = false;
};
