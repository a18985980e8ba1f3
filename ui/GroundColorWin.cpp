/*
 * Holds a colour and a solid brush of it, made on the first Paint; Set drops the brush so the next
 * Paint makes one in the new colour.
 */
#include "GroundColorWin.h"

TGroundColor::~TGroundColor()
{
    if (Brush_)
        DeleteObject(Brush_);
}

void TGroundColor::Set(COLORREF color)
{
    Color_ = color;
    if (Brush_)
        DeleteObject(Brush_);
    Brush_ = nullptr;
}

HBRUSH TGroundColor::Paint(HDC dc, COLORREF textColor)
{
    if (!Brush_)
        Brush_ = CreateSolidBrush(Color_);
    SetBkColor(dc, Color_);
    SetTextColor(dc, textColor);
    return Brush_;
}
