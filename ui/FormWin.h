#pragma once
// A form: a top-level window holding controls. It is made hidden; CreateForm
// then runs its FormCreate handler. It is shown on its own (Show) or modally
// (ShowModal: it disables the program's other windows and runs its own
// message loop until it is closed). Closing runs FormClose and hides it; the
// main form's closing ends the program's message loop. FormDestroy runs just
// before the form is destroyed.

#include <functional>
#include <memory>
#include <utility>

#include "ContainerWin.h"

enum class TBorderStyle {
    None,       // no frame or caption bar; the caption is the window text only
    ToolWindow, // a thin caption bar with a close box
    Sizeable,   // caption bar, system menu, minimize and maximize boxes, sizing frame
    Dialog,     // a dialog frame with a caption bar and the system menu only
};

enum class TFormPlacement {
    Designed,     // at Left and Top of the design
    ScreenCenter, // centred on the screen each time it is shown
    Maximized,    // covering the screen
};

// How a form looks when it is made. Width and Height are those of the client
// area (for a form without a frame, of the whole window).
struct TFormDesign {
    std::string Name;
    std::string Caption;
    TBorderStyle BorderStyle = TBorderStyle::None;
    TFormPlacement Placement = TFormPlacement::ScreenCenter;
    TBounds Bounds;
    COLORREF Color = RGB(212, 208, 200);
    TFont Font;
};

class TForm : public TContainer {
public:
    explicit TForm(const TFormDesign& design);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;
    TNotifyEvent OnDestroy;
    // Asked before the form closes; false keeps it open.
    std::function<bool()> OnCloseQuery;

    void Show();
    void Hide();
    void SetVisible(bool visible) override;
    // Shows the form and returns when it has been closed.
    void ShowModal();
    bool Modal() const { return Modal_; }
    void Close();

    void SetClientSize(int width, int height);
    // Makes the whole form translucent: 0 invisible, 255 opaque. Does
    // nothing on systems without layered windows.
    void SetAlphaBlend(BYTE alpha);

    // The buttons that Enter and Esc press, unless hidden or disabled.
    void SetDefaultButton(TWinControl* button) { DefaultButton_ = button; }
    void SetCancelButton(TWinControl* button) { CancelButton_ = button; }

    // Run by CreateForm and by the form's deleter.
    void Created();
    void Destroying();

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Place();
    void RunModalLoop();

    TFormPlacement Placement_;
    bool Modal_ = false;
    bool ModalDone_ = false;
    TWinControl* DefaultButton_ = nullptr;
    TWinControl* CancelButton_ = nullptr;
};

// Forms live in a TFormPtr: its deleter runs FormDestroy before the form and
// its controls go.
struct TFormDeleter {
    void operator()(TForm* form) const;
};
template <class F>
using TFormPtr = std::unique_ptr<F, TFormDeleter>;

template <class F, class... A>
TFormPtr<F> CreateForm(A&&... args)
{
    TFormPtr<F> form(new F(std::forward<A>(args)...));
    form->Created();
    return form;
}

// The form a window belongs to (itself, or the form that holds it), or null.
TForm* FormOf(HWND window);

// Hands one message of the thread's queue on: keys that move between the
// controls of a form or press its default and cancel buttons go to that form,
// the rest to their window.
void DispatchUiMessage(MSG& msg);
