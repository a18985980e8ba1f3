/*
 * Paints an owner-drawn BUTTON window as a flat speed button and keeps the down state of its
 * group. A click from any source reaches the parent as BN_CLICKED and is reflected back to
 * OnCommand. From there it goes through Click, which updates Down_ through SetDown before raising
 * OnClick. Group members are found by walking the parent's child windows and mapping each back to
 * its TSpeedButton. Mouse movement flips MouseOver_ through TrackMouse, and every state change
 * invalidates the window, so OnDrawItem repaints the ground, edge, glyph, caption and focus
 * rectangle.
 */
#include "SpeedButtonWin.h"

#include <commctrl.h>

#include "TextPaintWin.h"
#include "WindowListWin.h"

namespace {

// The ground of an opaque button that is down: the classic dither of button
// face and highlight.
HBRUSH DownBrush()
{
    // The brush is made once, on first use, and kept for the process. The bitmap can go at once
    // because the pattern brush holds its own copy of the pattern.
    static HBRUSH brush = [] {
        // Each row of a monochrome bitmap given to CreateBitmap is WORD-aligned, so each of the 8
        // rows takes one WORD.
        static const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, pattern);
        HBRUSH made = CreatePatternBrush(bitmap);
        DeleteObject(bitmap);
        return made;
    }();
    return brush;
}

HCURSOR HandCursor()
{
    // IDC_HAND came with Windows 98 and 2000; older systems keep the arrow.
    HCURSOR hand = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
    return hand ? hand : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
}

} // namespace

TSpeedButton::TSpeedButton(TWinControl& parent, std::string name, int id, const TBounds& bounds,
                           const std::string& caption)
    : TWinControl(parent, std::move(name), id, bounds)
{
    CreateHandle("BUTTON", caption, BS_OWNERDRAW | WS_TABSTOP, 0);
}

template <class F>
void TSpeedButton::ForEachInGroup(F&& action)
{
    const HWND parent = Parent()->Handle();
    // Only windows whose parent is this button's parent count, so a button inside a deeper child
    // with the same GroupIndex stays out of the group.
    for (HWND sibling : ChildWindows(parent)) {
        if (GetParent(sibling) != parent)
            continue;
        // A window that is not ours gives null from FromHandle, and a control of another type
        // gives null from the cast. The list includes this button itself.
        auto* button = dynamic_cast<TSpeedButton*>(FromHandle(sibling));
        if (button && button->GroupIndex_ == GroupIndex_)
            action(*button);
    }
}

void TSpeedButton::SetDown(bool down)
{
    // A button outside any group can never be down.
    if (GroupIndex_ == 0)
        down = false;
    // Example: in group 2 without AllowAllUp, SetDown(false) on the down button returns here and
    // the button stays down. SetDown(true) on the same button returns because down already equals
    // Down_.
    if (down == Down_ || (Down_ && !AllowAllUp_))
        return;
    Down_ = down;
    Invalidate();
    // Only pressing down touches the others; releasing leaves them as they are.
    if (!down)
        return;
    ForEachInGroup([this](TSpeedButton& other) {
        if (&other != this && other.Down_) {
            other.Down_ = false;
            other.Invalidate();
        }
    });
}

void TSpeedButton::SetAllowAllUp(bool allowAllUp)
{
    if (GroupIndex_ == 0) {
        AllowAllUp_ = allowAllUp;
        return;
    }
    // Every member, this one included, gets the same flag, so the group agrees. With GroupIndex 0
    // only this button holds it.
    ForEachInGroup([allowAllUp](TSpeedButton& member) { member.AllowAllUp_ = allowAllUp; });
}

void TSpeedButton::SetGlyph(const TBitmap* glyph)
{
    Glyph_ = glyph;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool transparent)
{
    Transparent_ = transparent;
    Invalidate();
}

void TSpeedButton::SetShowCaption(bool showCaption)
{
    ShowCaption_ = showCaption;
    Invalidate();
}

void TSpeedButton::Click()
{
    // A grouped button that is up gets pressed. One that is down is released only with AllowAllUp,
    // and otherwise nothing changes. OnClick is raised in every case, grouped or not.
    if (GroupIndex_ != 0) {
        if (!Down_)
            SetDown(true);
        else if (AllowAllUp_)
            SetDown(false);
    }
    if (OnClick)
        OnClick(*this);
}

bool TSpeedButton::OnCommand(WORD code)
{
    // Reached through the parent's reflection of WM_COMMAND; any other notification is left to the
    // default handling.
    if (code != BN_CLICKED)
        return false;
    Click();
    return true;
}

void TSpeedButton::TrackMouse(bool over)
{
    MouseOver_ = over;
    // TME_LEAVE asks for a single WM_MOUSELEAVE, so it must be asked again each time the mouse
    // comes back. MouseOver_ keeps WM_MOUSEMOVE from asking on every move.
    if (over) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
        _TrackMouseEvent(&track);
    }
    Invalidate();
}

bool TSpeedButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_LBUTTONDBLCLK:
        // An owner-drawn button turns the second click of a double click
        // into BN_DOUBLECLICKED alone; here it is one more click.
        result = CallDefault(WM_LBUTTONDOWN, wParam, lParam);
        return true;
    case WM_SETCURSOR:
        // TRUE tells the system the cursor has been set, so it does not put back the class cursor.
        SetCursor(HandCursor());
        result = TRUE;
        return true;
    case WM_MOUSEMOVE:
        if (!MouseOver_)
            TrackMouse(true);
        // Returning false lets the default procedure see the move as well.
        return false;
    case WM_MOUSELEAVE:
        TrackMouse(false);
        return false;
    case WM_ERASEBKGND:
        // Everything is drawn in WM_DRAWITEM.
        result = 1;
        return true;
    default:
        return TWinControl::OnMessage(message, wParam, lParam, result);
    }
}

void TSpeedButton::DrawGround(HDC dc, const RECT& rect, bool pressed)
{
    if (Transparent_) {
        PaintParentBackground(dc);
    } else if (Down_ && !pressed) {
        COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNFACE));
        COLORREF oldBk = SetBkColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        FillRect(dc, &rect, DownBrush());
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBk);
    } else {
        FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    }
}

void TSpeedButton::DrawContent(HDC dc, RECT rect)
{
    const std::string caption = ShowCaption_ ? Caption() : std::string();
    HGDIOBJ oldFont = SelectObject(dc, FontHandle(Font()));
    // Text is measured only when there is some, so an empty or hidden caption adds no width.
    const SIZE textSize = caption.empty() ? SIZE{0, 0} : TextExtent936(dc, caption);
    const int glyphWidth = Glyph_ ? Glyph_->Width() : 0;
    const int spacing = glyphWidth > 0 && textSize.cx > 0 ? 4 : 0;
    // Glyph and text are centred as one block. In a rect 80 wide with a glyph 16 wide and text 40
    // wide, the block is 16 + 4 + 40 = 60, so x starts 10 in from the left.
    int x = rect.left + (rect.right - rect.left - (glyphWidth + spacing + textSize.cx)) / 2;
    const int middle = (rect.top + rect.bottom) / 2;
    if (Glyph_) {
        Glyph_->DrawTransparent(dc, x, middle - Glyph_->Height() / 2);
        x += glyphWidth + spacing;
    }
    if (!caption.empty()) {
        SetTextColor(dc, Font().Color);
        SetBkMode(dc, TRANSPARENT);
        TextOut936(dc, x, middle - textSize.cy / 2, caption);
    }
    SelectObject(dc, oldFont);
}

bool TSpeedButton::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    DrawGround(dc, rect, pressed);
    // Held by the mouse or latched down, the button looks sunk. Otherwise the raised edge appears
    // only under the mouse, so an idle button shows no border.
    if (pressed || Down_)
        DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    else if (MouseOver_)
        DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
    RECT content = rect;
    // The content shifts one pixel right and down while the button looks sunk.
    if (pressed || Down_)
        OffsetRect(&content, 1, 1);
    DrawContent(dc, content);
    // The focus rectangle is drawn only when the button has focus and the system is not hiding
    // focus cues.
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        InflateRect(&rect, -3, -3);
        DrawFocusRect(dc, &rect);
    }
    return true;
}
