#pragma once
// A picture on a form. It holds a bitmap that can be loaded or drawn on: the
// first use of Canvas gives a blank one of the image's size. After drawing,
// Invalidate shows the change. A transparent image lets the form show through
// wherever the picture has the colour of its bottom-left pixel.

#include "BitmapWin.h"
#include "GraphicControlWin.h"

class TImage : public TGraphicControl {
public:
    TImage(TContainer& parent, std::string name, const TBounds& bounds);

    const TBitmap& Picture() const { return Picture_; }
    void SetPicture(TBitmap picture);
    void SetTransparent(bool transparent);
    // The picture as a drawing surface.
    TBitmap& Canvas();

    void Paint(HDC dc) const override;

private:
    TBitmap Picture_;
    bool Transparent_ = false;
};
