/*
 * Draws a static window's caption itself through WM_DRAWITEM, on either the parent's background or
 * its own colour, and resizes the window to its text when AutoSize is on. TextFormat is shared by
 * measuring and drawing, so the measured size matches the drawn text. Changes of text, font or
 * word wrap go through AdjustSize.
 */
#include "LabelWin.h"

#include "ContainerWin.h"
#include "TextPaintWin.h"

namespace {

// Takes the colour of a container parent, and the system button face for any other parent.
COLORREF ParentColor(TWinControl& parent)
{
    auto* container = dynamic_cast<TContainer*>(&parent);
    return container ? container->Color() : GetSysColor(COLOR_BTNFACE);
}

} // namespace

TLabel::TLabel(TWinControl& parent, std::string name, int id, const TBounds& bounds, const std::string& caption)
    : TWinControl(parent, std::move(name), id, bounds), Color_(ParentColor(parent))
{
    // Without SS_NOTIFY a static lets mouse clicks through to what lies
    // beneath it.
    CreateHandle("STATIC", caption, SS_OWNERDRAW, 0);
}

void TLabel::SetAlignment(TAlignment alignment)
{
    Alignment_ = alignment;
    Invalidate();
}

void TLabel::SetAutoSize(bool autoSize)
{
    AutoSize_ = autoSize;
    AdjustSize();
}

void TLabel::SetWordWrap(bool wordWrap)
{
    WordWrap_ = wordWrap;
    Invalidate();
    AdjustSize();
}

void TLabel::SetTransparent(bool transparent)
{
    Transparent_ = transparent;
    Invalidate();
}

void TLabel::SetColor(COLORREF color)
{
    Color_ = color;
    Invalidate();
}

UINT TLabel::TextFormat() const
{
    UINT format = DT_NOPREFIX | DT_EXPANDTABS;
    if (WordWrap_)
        format |= DT_WORDBREAK;
    switch (Alignment_) {
    case TAlignment::Right:
        return format | DT_RIGHT;
    case TAlignment::Center:
        return format | DT_CENTER;
    default:
        return format | DT_LEFT;
    }
}

void TLabel::AdjustSize()
{
    if (!AutoSize_)
        return;
    const std::string text = Caption();
    HDC dc = GetDC(Handle());
    HGDIOBJ oldFont = SelectObject(dc, FontHandle(Font()));
    // Without word wrap the width starts at 0 and DT_CALCRECT widens it to the text; with it, the
    // label's width bounds the lines and only the height is measured.
    RECT rect{0, 0, WordWrap_ ? Width() : 0, 0};
    if (text.empty()) {
        // An empty label keeps the height of one line.
        TEXTMETRICA metrics;
        GetTextMetricsA(dc, &metrics);
        rect.bottom = metrics.tmHeight;
    } else {
        DrawText936(dc, text, rect, TextFormat() | DT_CALCRECT);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(Handle(), dc);
    SetBounds({Left(), Top(), WordWrap_ ? Width() : rect.right, rect.bottom});
}

bool TLabel::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    // A transparent label paints what lies beneath it first; an opaque one fills its rectangle
    // with Color_ by an opaque output of no text.
    if (Transparent_) {
        PaintParentBackground(dc);
    } else {
        SetBkColor(dc, Color_);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    }
    const std::string text = Caption();
    HGDIOBJ oldFont = SelectObject(dc, FontHandle(Font()));
    SetTextColor(dc, Font().Color);
    SetBkMode(dc, TRANSPARENT);
    DrawText936(dc, text, rect, TextFormat());
    SelectObject(dc, oldFont);
    return true;
}
