/*
 * Draws a held bitmap at the image's place in its container, clipped to its bounds, and asks the
 * container to repaint after each change of picture or transparency.
 */
#include "ImageWin.h"

TImage::TImage(TContainer& parent, std::string name, const TBounds& bounds)
    : TGraphicControl(parent, std::move(name), bounds)
{}

void TImage::SetPicture(TBitmap picture)
{
    Picture_ = std::move(picture);
    Invalidate();
}

void TImage::SetTransparent(bool transparent)
{
    Transparent_ = transparent;
    Invalidate();
}

TBitmap& TImage::Canvas()
{
    // An empty picture is replaced by a white bitmap of the image's current size, so a first
    // drawing has a surface.
    if (Picture_.Empty())
        Picture_ = TBitmap(Width(), Height(), RGB(255, 255, 255));
    return Picture_;
}

void TImage::Paint(HDC dc) const
{
    if (Picture_.Empty())
        return;
    // The picture is drawn at the image's top left, clipped to its size.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, Left(), Top(), Left() + Width(), Top() + Height());
    if (Transparent_)
        Picture_.DrawTransparent(dc, Left(), Top());
    else
        Picture_.Draw(dc, Left(), Top());
    RestoreDC(dc, saved);
}
