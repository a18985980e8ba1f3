// The base of the wizard and the progress window: owned by the background
// window (above it, minimized with it), and kept hidden when the background
// window is restored while KeepHidden is set.
#pragma once

#include "FormWin.h"

class TSetupChildForm : public TForm {
public:
    explicit TSetupChildForm(const TFormDesign& design) : TForm(design) {}
    bool KeepHidden = false;
};
