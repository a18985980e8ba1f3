/*
 * Paints the bevel as one Win32 edge along its bounds, on the DC its parent passes in: raised
 * inner for Raised, sunken outer otherwise.
 */
#include "BevelWin.h"

TBevel::TBevel(TContainer& parent, std::string name, const TBounds& bounds, TBevelStyle style)
    : TGraphicControl(parent, std::move(name), bounds), Style_(style)
{}

void TBevel::Paint(HDC dc) const
{
    RECT rect{Left(), Top(), Left() + Width(), Top() + Height()};
    DrawEdge(dc, &rect, Style_ == TBevelStyle::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
}
