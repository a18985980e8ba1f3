#pragma once
// A place on a container that its owner paints: OnPaint draws on the
// container's DC, in the container's client coordinates.

#include <functional>

#include "GraphicControlWin.h"

class TPaintBox : public TGraphicControl {
public:
    TPaintBox(TContainer& parent, std::string name, const TBounds& bounds);

    std::function<void(HDC dc, const RECT& rect)> OnPaint;

    void Paint(HDC dc) const override;
};
