#pragma once
// A one-line text box. OnChange follows every change of its text, typed or
// set by the program.

#include "WinControlWin.h"

class TEdit : public TWinControl {
public:
    TEdit(TWinControl& parent, std::string name, int id, const TBounds& bounds, const std::string& text = {});

    TNotifyEvent OnChange;

    std::string Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }

protected:
    bool OnCommand(WORD code) override;
};
