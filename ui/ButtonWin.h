#pragma once
// A push button. The form's default button is pressed by Enter, its cancel
// button by Esc.

#include "WinControlWin.h"

class TButton : public TWinControl {
public:
    TButton(TWinControl& parent, std::string name, int id, const TBounds& bounds, const std::string& caption);

    TNotifyEvent OnClick;

    void SetDefault(bool isDefault);
    void SetCancel(bool isCancel);

protected:
    bool OnCommand(WORD code) override;
};
