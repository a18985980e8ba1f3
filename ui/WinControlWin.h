#pragma once
// A control that is a window of its own. One window procedure serves every
// such control: windows of our own classes carry `this` in their creation
// parameters and store it at WM_NCCREATE; controls of the system's classes
// (buttons, statics, edits, tabs) are subclassed right after they are made.
// Messages go to OnMessage, which says whether it handled them; the rest go
// to the class's own procedure. Notifications a child sends its parent
// (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_CTLCOLOR...) are handed back to the
// child, which raises its own events. No exception leaves the procedure.

#include <windows.h>

#include <string>

#include "ControlWin.h"
#include "FontWin.h"

class TWinControl : public TControl {
public:
    ~TWinControl() override;

    HWND Handle() const { return Handle_; }
    int Id() const { return Id_; }

    // The window text: what the control shows, and what the UI driver and
    // screen readers read.
    std::string Caption() const;
    void SetCaption(const std::string& caption);

    const TFont& Font() const { return Font_; }
    void SetFont(const TFont& font);
    void SetFontColor(COLORREF color);

    void SetBounds(const TBounds& bounds) override;
    void SetVisible(bool visible) override;
    // Puts the control above its siblings.
    void BringToFront();
    void Invalidate();

    // Paints what lies beneath this window's child controls into `dc`, in
    // this window's client coordinates; transparent children show it.
    virtual void PaintClientBackground(HDC dc);

    // The control a window belongs to, or null.
    static TWinControl* FromHandle(HWND handle);

protected:
    // A child control of `parent`; it takes the parent's font. The derived
    // constructor makes the window with CreateHandle.
    TWinControl(TWinControl& parent, std::string name, int id, const TBounds& bounds);
    // A top-level window.
    TWinControl(std::string name, const TBounds& bounds, const TFont& font);

    // Makes the window: a child of the parent, or a top-level window owned by
    // `owner`. A class registered with RegisterWindowClass is ours; any other
    // is a system class and is subclassed.
    void CreateHandle(const char* className, const std::string& caption, DWORD style, DWORD exStyle,
                      HWND owner = nullptr);
    // Registers a window class served by this layer's window procedure.
    static const char* RegisterWindowClass(const char* className);

    // Returns true when the message is handled; `result` is then returned.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Reflected notifications: return true when handled.
    virtual bool OnCommand(WORD /*code*/) { return false; }
    virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    virtual bool OnDrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
    // The brush for the background of a system control, or null for its own.
    virtual HBRUSH OnCtlColor(HDC /*dc*/) { return nullptr; }
    // Hooks for controls whose size follows their text or font.
    virtual void TextChanged() {}
    virtual void FontChanged() {}

    LRESULT CallDefault(UINT message, WPARAM wParam, LPARAM lParam);
    // Fills `dc`, a DC of this window, with what the parent shows beneath it.
    void PaintParentBackground(HDC dc);

private:
    static LRESULT CALLBACK WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    void Attach(HWND handle);
    void Detach();
    bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    HWND Handle_ = nullptr;
    WNDPROC SystemProc_ = nullptr;
    int Id_ = 0;
    TFont Font_;
};
