#pragma once
// A raised or lowered frame drawn on the form around other controls.

#include "GraphicControlWin.h"

enum class TBevelStyle { Lowered, Raised };

class TBevel : public TGraphicControl {
public:
    TBevel(TContainer& parent, std::string name, const TBounds& bounds, TBevelStyle style);

    void Paint(HDC dc) const override;

private:
    TBevelStyle Style_;
};
