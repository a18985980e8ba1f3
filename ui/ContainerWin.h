#pragma once
// A window that holds controls and paints its own ground: a solid colour and,
// over it, its graphic controls (images, bevels) in the order they were made.
// Child windows lie above all of that; transparent ones show it through.

#include <vector>

#include "WinControlWin.h"

class TGraphicControl;

class TContainer : public TWinControl {
public:
    COLORREF Color() const { return Color_; }
    void SetColor(COLORREF color);

    void PaintClientBackground(HDC dc) override;
    // Repaints `area` of the client, the child windows over it included.
    void InvalidateArea(const TBounds& area);

protected:
    TContainer(TWinControl& parent, std::string name, int id, const TBounds& bounds, COLORREF color);
    TContainer(std::string name, const TBounds& bounds, const TFont& font, COLORREF color);

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    friend class TGraphicControl;
    void Paint();

    std::vector<TGraphicControl*> Graphics_;
    COLORREF Color_;
};
