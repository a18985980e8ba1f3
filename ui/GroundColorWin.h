#pragma once
// The ground colour of a control that answers WM_CTLCOLOR* itself, with the
// brush that paints it, made when first asked for.

#include <windows.h>

class TGroundColor {
public:
    explicit TGroundColor(COLORREF color) : Color_(color) {}
    ~TGroundColor();
    TGroundColor(const TGroundColor&) = delete;
    TGroundColor& operator=(const TGroundColor&) = delete;

    COLORREF Color() const { return Color_; }
    void Set(COLORREF color);
    // Sets the device context's text and ground colours; the brush for the
    // rest of the control.
    HBRUSH Paint(HDC dc, COLORREF textColor);

private:
    COLORREF Color_;
    HBRUSH Brush_ = nullptr;
};
