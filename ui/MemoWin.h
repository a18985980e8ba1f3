#pragma once
// A read-only text of several lines (CR LF between them), on a white ground,
// with a vertical scroll bar if asked for.

#include "WinControlWin.h"

class TMemo : public TWinControl {
public:
    TMemo(TWinControl& parent, std::string name, int id, const TBounds& bounds, bool verticalScrollBar);

    std::string Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }

protected:
    HBRUSH OnCtlColor(HDC dc) override;
};
