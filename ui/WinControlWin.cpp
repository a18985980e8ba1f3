/*
 * Implements the window layer beneath the windowed controls. CreateHandle makes the window and
 * links it to its TWinControl through a window property. Controls of our registered classes link
 * themselves in WindowProc at WM_NCCREATE; system controls are linked and subclassed once
 * CreateWindow returns. WindowProc then routes each message to OnMessage, whose base version hands
 * a child's notifications back to that child. Unhandled messages go to the saved system procedure
 * or the default one, and WM_NCDESTROY undoes the link and the subclass.
 */
#include "WinControlWin.h"

#include <set>

#include "Error.h"
#include "EventGuardWin.h"
#include "WindowApiWin.h"
#include "WindowTextWin.h"

namespace {

// The name of the window property that holds the TWinControl pointer; Attach sets it and
// FromHandle reads it.
const char* const ControlProperty = "LexigageControl";

} // namespace

TWinControl::TWinControl(TWinControl& parent, std::string name, int id, const TBounds& bounds)
    : TControl(&parent, std::move(name), bounds), Id_(id), Font_(parent.Font())
{}

TWinControl::TWinControl(std::string name, const TBounds& bounds, const TFont& font)
    : TControl(nullptr, std::move(name), bounds), Font_(font)
{
    // A top-level window starts hidden, since CreateHandle adds WS_VISIBLE only to children.
    Visible_ = false;
}

TWinControl::~TWinControl()
{
    // Destroying the window ends in WM_NCDESTROY, where WindowProc detaches it from this object.
    if (Handle_)
        DestroyWindow(Handle_);
}

const char* TWinControl::RegisterWindowClass(const char* className)
{
    // Names registered so far in this process; a second call for a name returns it without
    // registering again.
    static std::set<std::string> registered;
    if (registered.count(className))
        return className;
    // CS_DBLCLKS lets windows of the class receive double-click messages.
    if (!RegisterWindowClass936(className, WindowProc, CS_DBLCLKS))
        throw EError(std::string("Cannot register the window class ") + className);
    registered.insert(className);
    return className;
}

void TWinControl::CreateHandle(const char* className, const std::string& caption, DWORD style, DWORD exStyle,
                               HWND owner)
{
    HWND parentHandle = owner;
    HMENU menuOrId = nullptr;
    if (Parent_) {
        // Children clip their siblings and are visible from creation only when Visible_ says so. A
        // child's id travels in the menu argument.
        style |= WS_CHILD | WS_CLIPSIBLINGS | (Visible_ ? WS_VISIBLE : 0);
        parentHandle = Parent_->Handle();
        menuOrId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id_));
    }
    // `this` goes in as the creation parameter that WindowProc reads at WM_NCCREATE.
    HWND handle = CreateWindow936(exStyle, className, caption, style, Bounds_.Left, Bounds_.Top, Bounds_.Width,
                                  Bounds_.Height, parentHandle, menuOrId, this);
    if (!handle)
        throw EError("Cannot create the window " + Name);
    // For our own classes Attach has already run inside CreateWindow, so Handle_ is already set
    // here.
    if (!Handle_) {
        // A system class: it never saw our WM_NCCREATE, so subclass it now.
        Attach(handle);
        SystemProc_ = SubclassWindow936(handle, WindowProc);
    }
    // FALSE: the new window is not redrawn for the font, as it has not been painted yet.
    SendMessageA(Handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(Font_)), FALSE);
}

void TWinControl::Attach(HWND handle)
{
    Handle_ = handle;
    SetPropA(handle, ControlProperty, this);
}

void TWinControl::Detach()
{
    // The original procedure goes back before the property is removed, so later messages reach the
    // system class directly.
    if (SystemProc_)
        SubclassWindow936(Handle_, SystemProc_);
    RemovePropA(Handle_, ControlProperty);
    Handle_ = nullptr;
}

TWinControl* TWinControl::FromHandle(HWND handle)
{
    // A window without the property, such as one of another program, gives null.
    return handle ? static_cast<TWinControl*>(GetPropA(handle, ControlProperty)) : nullptr;
}

LRESULT CALLBACK TWinControl::WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWinControl* self = FromHandle(handle);
    // Before WM_NCCREATE a window of our class has no property yet, so messages that come first go
    // to the default procedure.
    if (!self && message == WM_NCCREATE) {
        // The creation parameters sit at the same place in the wide and the
        // ANSI form of the structure.
        self = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->Attach(handle);
    }
    if (!self)
        return DefWindowProc936(handle, message, wParam, lParam);
    // Default handling runs first, then the link is cut and Handle_ becomes null.
    if (message == WM_NCDESTROY) {
        LRESULT result = self->CallDefault(message, wParam, lParam);
        self->Detach();
        return result;
    }
    LRESULT result = 0;
    bool handled = false;
    // If OnMessage throws inside GuardEvent, handled stays false and the default procedure answers
    // the message.
    GuardEvent([&] { handled = self->OnMessage(message, wParam, lParam, result); });
    return handled ? result : self->CallDefault(message, wParam, lParam);
}

LRESULT TWinControl::CallDefault(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Subclassed system controls go back to their class procedure; windows of our own classes go
    // to the default one.
    if (SystemProc_)
        return CallWindowProc936(SystemProc_, Handle_, message, wParam, lParam);
    return DefWindowProc936(Handle_, message, wParam, lParam);
}

bool TWinControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return ReflectToChild(message, wParam, lParam, result);
}

bool TWinControl::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_COMMAND:
        // lParam is 0 for menus and accelerators, so FromHandle gives null and the message is left
        // unhandled.
        if (TWinControl* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
            result = 0;
            // HIWORD of wParam is the notification code, such as BN_CLICKED.
            return child->OnCommand(HIWORD(wParam));
        }
        return false;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        TWinControl* child = FromHandle(header->hwndFrom);
        return child && child->OnNotify(*header, result);
    }
    case WM_DRAWITEM: {
        // wParam 0 means a menu item, which no control of ours draws.
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        TWinControl* child = wParam ? FromHandle(item->hwndItem) : nullptr;
        result = TRUE;
        return child && child->OnDrawItem(*item);
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: {
        TWinControl* child = FromHandle(reinterpret_cast<HWND>(lParam));
        HBRUSH brush = child ? child->OnCtlColor(reinterpret_cast<HDC>(wParam)) : nullptr;
        result = reinterpret_cast<LRESULT>(brush);
        // A null brush leaves the message to the default procedure, which uses the system colours.
        return brush != nullptr;
    }
    default:
        return false;
    }
}

std::string TWinControl::Caption() const
{
    return WindowText936(Handle_);
}

void TWinControl::SetCaption(const std::string& caption)
{
    // An unchanged text causes no repaint and no TextChanged.
    if (Caption() == caption)
        return;
    SetWindowText936(Handle_, caption);
    Invalidate();
    TextChanged();
}

void TWinControl::SetFont(const TFont& font)
{
    Font_ = font;
    // TRUE: the control redraws in the new font at once.
    SendMessageA(Handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(Font_)), TRUE);
    Invalidate();
    FontChanged();
}

void TWinControl::SetFontColor(COLORREF color)
{
    if (Font_.Color == color)
        return;
    // No WM_SETFONT is sent for a colour change. Drawing code reads Font().Color, and the repaint
    // picks it up.
    Font_.Color = color;
    Invalidate();
}

void TWinControl::SetBounds(const TBounds& bounds)
{
    Bounds_ = bounds;
    // No copied bits: a transparent control must repaint what lies beneath
    // it at the new place.
    SetWindowPos(Handle_, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void TWinControl::SetVisible(bool visible)
{
    Visible_ = visible;
    // SW_SHOWNA shows the control without activating it.
    ShowWindow(Handle_, visible ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::BringToFront()
{
    SetWindowPos(Handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::Invalidate()
{
    InvalidateRect(Handle_, nullptr, TRUE);
}

void TWinControl::PaintClientBackground(HDC dc)
{
    RECT client;
    GetClientRect(Handle_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

void TWinControl::PaintParentBackground(HDC dc)
{
    POINT origin{0, 0};
    // Example: a child at (30, 40) in its parent's client area maps its origin to (30, 40). Moving
    // the viewport by (-30, -40) makes the parent's point (30, 40) land at the child's (0, 0).
    // Parent_ must be set, so this serves children only.
    MapWindowPoints(Handle_, Parent_->Handle(), &origin, 1);
    POINT old;
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
    Parent_->PaintClientBackground(dc);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
}
