/*
 * Draws a progress gauge whose numbers live in a TGaugeRange. Each setter repaints only when the
 * value really changed. Paint draws a sunken frame, then both parts of the bar into an off-screen
 * bitmap. The filled part uses the fore colour with text in the back colour, and the rest is the
 * reverse. Each part is clipped, so the centred text changes colour where the bar ends. The bitmap
 * is then copied inside the frame in one step.
 */
#include "NewGaugeWin.h"

#include <utility>

#include "CmnFuncWin.h"
#include "TextPaintWin.h"

// The font starts as the parent's.
TNewGauge::TNewGauge(TContainer& parent, std::string name, const TBounds& bounds)
    : TGraphicControl(parent, std::move(name), bounds), Font_(parent.Font())
{}

void TNewGauge::Changed(bool changed)
{
    if (changed)
        Invalidate();
}

void TNewGauge::SetMinValue(int value)
{
    Changed(Range_.SetMinValue(value));
}

void TNewGauge::SetMaxValue(int value)
{
    Changed(Range_.SetMaxValue(value));
}

void TNewGauge::SetProgress(int value)
{
    Changed(Range_.SetProgress(value));
}

void TNewGauge::SetShowText(bool showText)
{
    // std::exchange returns the old value, so the gauge repaints only when the value differs.
    Changed(std::exchange(ShowText_, showText) != showText);
}

void TNewGauge::SetForeColor(COLORREF color)
{
    Changed(std::exchange(ForeColor_, color) != color);
}

void TNewGauge::SetBackColor(COLORREF color)
{
    Changed(std::exchange(BackColor_, color) != color);
}

void TNewGauge::SetFont(const TFont& font)
{
    Font_ = font;
    // A new font always repaints, with no comparison.
    Invalidate();
}

// One side of the bar: its colour, and the whole text clipped to it.
void TNewGauge::DrawPart(HDC dc, const RECT& part, const RECT& inner, COLORREF fill, COLORREF text) const
{
    SetBkColor(dc, fill);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &part, nullptr, 0, nullptr);
    if (!ShowText_)
        return;
    // SaveDC and RestoreDC undo the clip, so the second part is not limited by the first.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, part.left, part.top, part.right, part.bottom);
    const std::string caption = Range_.Text();
    RECT area = inner;
    SetTextColor(dc, text);
    SetBkMode(dc, TRANSPARENT);
    // Both parts centre the same text in the whole inner area; each shows only the piece inside
    // its clip.
    DrawText936(dc, caption, area, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
    RestoreDC(dc, saved);
}

void TNewGauge::Paint(HDC dc) const
{
    const RECT client{Left(), Top(), Left() + Width(), Top() + Height()};
    DrawFrame(dc, client, frSunken);
    // The frame takes 2 pixels on each side.
    const int width = Width() - 4;
    const int height = Height() - 4;
    // Too small for a bar: only the frame is drawn.
    if (width < 1 || height < 1)
        return;
    HDC buffer = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ oldBitmap = SelectObject(buffer, bitmap);
    HGDIOBJ oldFont = SelectObject(buffer, FontHandle(Font_));
    const RECT inner{0, 0, width, height};
    // A 196-pixel inner width at 50 % fills 98 pixels.
    const int filled = Range_.FilledWidth(width);
    DrawPart(buffer, {0, 0, filled, height}, inner, ForeColor_, BackColor_);
    DrawPart(buffer, {filled, 0, width, height}, inner, BackColor_, ForeColor_);
    // Copied 2 pixels in, just inside the frame.
    BitBlt(dc, Left() + 2, Top() + 2, width, height, buffer, 0, 0, SRCCOPY);
    SelectObject(buffer, oldFont);
    SelectObject(buffer, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(buffer);
}
