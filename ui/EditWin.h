#pragma once
// A one-line text box.

#include "WinControlWin.h"

class TEdit : public TWinControl {
public:
    TEdit(TWinControl& parent, std::string name, int id, const TBounds& bounds, const std::string& text = {});

    std::string Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }
};
