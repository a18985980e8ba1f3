#pragma once
// A check box and a radio button: buttons of the system that keep their own
// checked state; a click toggles or selects it and raises OnClick.

#include "WinControlWin.h"

class TCheckableButton : public TWinControl {
public:
    TNotifyEvent OnClick;

    bool Checked() const;
    // Changes the state without raising OnClick.
    void SetChecked(bool checked);
    void SetEnabled(bool enabled);

protected:
    TCheckableButton(TWinControl& parent, std::string name, int id, const TBounds& bounds, const std::string& caption,
                     DWORD style);
    bool OnCommand(WORD code) override;
    HBRUSH OnCtlColor(HDC dc) override;
};

class TCheckBox : public TCheckableButton {
public:
    TCheckBox(TWinControl& parent, std::string name, int id, const TBounds& bounds, const std::string& caption);
};

// Radio buttons made one after the other on the same parent form a group:
// the first of a group is made with `firstOfGroup`.
class TRadioButton : public TCheckableButton {
public:
    TRadioButton(TWinControl& parent, std::string name, int id, const TBounds& bounds, const std::string& caption,
                 bool firstOfGroup);
};
