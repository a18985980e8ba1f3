#pragma once
// A one-line text box. OnChange follows every change of its text, typed or
// set by the program.

#include <optional>

#include "GroundColorWin.h"
#include "WinControlWin.h"

class TEdit : public TWinControl {
public:
    TEdit(TWinControl& parent, std::string name, int id, const TBounds& bounds, const std::string& text = {});

    TNotifyEvent OnChange;

    std::string Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }
    // Until a colour is set, the system's colours: white, grey when disabled.
    void SetColor(COLORREF color);

protected:
    bool OnCommand(WORD code) override;
    // A disabled edit asks as a static would, and gets the colour set too.
    HBRUSH OnCtlColor(HDC dc) override;

private:
    std::optional<TGroundColor> Ground_;
};
