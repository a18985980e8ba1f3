// The base of the wizard and the progress window: owned by the background
// window (above it, minimized with it), kept hidden when the background
// window is restored while KeepHidden is set, and realizing the background's
// palette while it is the active window.
#pragma once

#include "FormWin.h"

// The background window answers it with its palette (an HPALETTE), or 0
// when it paints without one.
inline constexpr UINT WM_SETUPPALETTE = 0x133D;

class TSetupChildForm : public TForm {
public:
    explicit TSetupChildForm(const TFormDesign& design) : TForm(design) {}
    bool KeepHidden = false;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};
