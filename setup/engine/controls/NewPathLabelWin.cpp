/*
 * Draws a path label as an owner-drawn static control, with its caption shortened by
 * FitPathToWidth to the label's width. ShownText measures the text on a DC of the window, and
 * OnDrawItem measures it on the paint DC, each with the label's font selected. So both give the
 * same text for the same font and width. Painting fills or copies the background, selects the
 * font, then draws the text, with a highlight-and-shadow pair when the window is disabled. Each
 * setter stores its value and invalidates, so the next WM_DRAWITEM uses it.
 */
#include "NewPathLabelWin.h"

#include "ContainerWin.h"
#include "PathFit.h"
#include "TextPaintWin.h"

namespace {

// Selects a font into a DC and puts the previous object back on destruction, so each function
// leaves the DC with its original font. Copying is deleted so that the restore happens exactly
// once.
class TFontSelection {
public:
    TFontSelection(HDC dc, const TFont& font) : Dc_(dc), Old_(SelectObject(dc, FontHandle(font))) {}
    ~TFontSelection() { SelectObject(Dc_, Old_); }
    TFontSelection(const TFontSelection&) = delete;
    TFontSelection& operator=(const TFontSelection&) = delete;

private:
    HDC Dc_;
    HGDIOBJ Old_;
};

} // namespace

TNewPathLabel::TNewPathLabel(TWinControl& parent, std::string name, int id, const TBounds& bounds)
    : TWinControl(parent, std::move(name), id, bounds)
{
    // SS_OWNERDRAW makes the control ask for WM_DRAWITEM, which is handled in OnDrawItem.
    CreateHandle("STATIC", {}, SS_OWNERDRAW, 0);
}

void TNewPathLabel::SetAlignment(TAlignment alignment)
{
    Alignment_ = alignment;
    Invalidate();
}

void TNewPathLabel::SetTransparent(bool transparent)
{
    Transparent_ = transparent;
    Invalidate();
}

void TNewPathLabel::SetWordWrap(bool wordWrap)
{
    WordWrap_ = wordWrap;
    Invalidate();
}

void TNewPathLabel::SetEnabled(bool enabled)
{
    // The enabled state is kept by the window, not in a field; OnDrawItem reads it back with
    // IsWindowEnabled.
    EnableWindow(Handle(), enabled);
    Invalidate();
}

std::string TNewPathLabel::ShownText() const
{
    HDC dc = GetDC(Handle());
    std::string shown;
    {
        TFontSelection font(dc, Font());
        shown = FitPathToWidth(
            Caption(), [dc](const std::string& text) { return TextExtent936(dc, text).cx; }, Width());
    }
    ReleaseDC(Handle(), dc);
    return shown;
}

bool TNewPathLabel::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    if (Transparent_) {
        PaintParentBackground(dc);
    } else {
        auto* container = dynamic_cast<TContainer*>(Parent());
        SetBkColor(dc, container ? container->Color() : GetSysColor(COLOR_BTNFACE));
        // ETO_OPAQUE with no text just fills the rectangle with the background colour set above.
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    }
    TFontSelection font(dc, Font());
    const std::string text = FitPathToWidth(
        Caption(), [dc](const std::string& t) { return TextExtent936(dc, t).cx; }, rect.right - rect.left);
    UINT format = DT_NOPREFIX | DT_EXPANDTABS | (WordWrap_ ? DT_WORDBREAK : 0);
    format |= Alignment_ == TAlignment::Right ? DT_RIGHT : Alignment_ == TAlignment::Center ? DT_CENTER : DT_LEFT;
    // Transparent mode keeps the text drawing from overpainting the background just laid down.
    SetBkMode(dc, TRANSPARENT);
    // When disabled, the text is drawn twice: once in the highlight colour moved one pixel down
    // and right, then at its place in the shadow colour by the shared call below.
    if (!IsWindowEnabled(Handle())) {
        RECT shifted = rect;
        OffsetRect(&shifted, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawText936(dc, text, shifted, format);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    } else {
        SetTextColor(dc, Font().Color);
    }
    DrawText936(dc, text, rect, format);
    return true;
}
