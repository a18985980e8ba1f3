/*
 * Hands painting to OnPaint with the box's rectangle in container coordinates, clipped to it; the
 * saved DC state undoes any changes the handler makes.
 */
#include "PaintBoxWin.h"

TPaintBox::TPaintBox(TContainer& parent, std::string name, const TBounds& bounds)
    : TGraphicControl(parent, std::move(name), bounds)
{}

void TPaintBox::Paint(HDC dc) const
{
    if (!OnPaint)
        return;
    const RECT rect{Left(), Top(), Left() + Width(), Top() + Height()};
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    OnPaint(dc, rect);
    RestoreDC(dc, saved);
}
