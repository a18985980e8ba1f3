/*
 * Forms are popup windows of one registered class, and their border style picks their window
 * styles. Each form made after the main form takes the main form as its owner. Close first asks
 * OnCloseQuery and runs OnClose; it then either ends ShowModal's loop or hides the form, and it
 * quits the program when the form is the main form. ShowModal disables the thread's other visible
 * windows, runs its own loop until Close, and then restores those windows and the window that was
 * active before.
 */
#include "FormWin.h"

#include <vector>

#include "ApplicationWin.h"
#include "Error.h"
#include "EventGuardWin.h"
#include "WindowApiWin.h"
#include "WindowListWin.h"
#include "WindowTextWin.h"

namespace {

DWORD FormStyle(TBorderStyle border)
{
    // The system menu also gives a frameless form Alt+F4 and the task bar's
    // close command.
    DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU;
    switch (border) {
    case TBorderStyle::ToolWindow:
        return style | WS_CAPTION;
    case TBorderStyle::Sizeable:
        return style | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    case TBorderStyle::Dialog:
        return style | WS_CAPTION | DS_MODALFRAME;
    default:
        return style;
    }
}

DWORD FormExStyle(TBorderStyle border)
{
    switch (border) {
    case TBorderStyle::ToolWindow:
        return WS_EX_TOOLWINDOW;
    case TBorderStyle::Dialog:
        return WS_EX_DLGMODALFRAME;
    default:
        return 0;
    }
}

// Enter and Esc press a button only where the user could press it.
bool CanPress(const TWinControl* button)
{
    return button && IsWindowVisible(button->Handle()) && IsWindowEnabled(button->Handle());
}

// Disables every visible top-level window of this thread but `keep` and
// enables them again when it goes. Hidden ones stay enabled: a modal form may
// show one of them, which must then take input.
class TOtherWindowsDisabled {
public:
    explicit TOtherWindowsDisabled(HWND keep)
    {
        // Only windows that this object disables are recorded, so a window that was already
        // disabled stays disabled afterwards.
        std::vector<HWND> windows = ThreadWindows();
        Windows_.reserve(windows.size());
        for (HWND window : windows) {
            if (window != keep && IsWindowVisible(window) && IsWindowEnabled(window)) {
                EnableWindow(window, FALSE);
                Windows_.push_back(window);
            }
        }
    }
    ~TOtherWindowsDisabled()
    {
        for (HWND window : Windows_)
            EnableWindow(window, TRUE);
    }
    TOtherWindowsDisabled(const TOtherWindowsDisabled&) = delete;
    TOtherWindowsDisabled& operator=(const TOtherWindowsDisabled&) = delete;

private:
    std::vector<HWND> Windows_;
};

using TSetLayeredWindowAttributes = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

} // namespace

TForm::TForm(const TFormDesign& design)
    : TContainer(design.Name, design.Bounds, design.Font, design.Color), Placement_(design.Placement)
{
    TForm* mainForm = Application().MainForm();
    CreateHandle(RegisterWindowClass("LexForm"), design.Caption, FormStyle(design.BorderStyle),
                 FormExStyle(design.BorderStyle), mainForm ? mainForm->Handle() : nullptr);
    // The design's width and height are the client size; the outer size is derived from the styles
    // that were just set.
    SetClientSize(design.Bounds.Width, design.Bounds.Height);
}

void TForm::Created()
{
    if (OnCreate)
        OnCreate(*this);
}

void TForm::Destroying()
{
    if (OnDestroy)
        GuardEvent([this] { OnDestroy(*this); });
}

void TFormDeleter::operator()(TForm* form) const
{
    form->Destroying();
    delete form;
}

void TForm::SetClientSize(int width, int height)
{
    RECT rect{0, 0, width, height};
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(Handle(), GWL_EXSTYLE)));
    // AdjustWindowRectEx widens the rectangle by the frame and caption of these styles; only its
    // width and height are used, so the position stays.
    SetBounds({Left(), Top(), rect.right - rect.left, rect.bottom - rect.top});
}

void TForm::Place()
{
    if (Placement_ != TFormPlacement::ScreenCenter)
        return;
    // Centres the form on the primary screen: a 400 x 300 form on a 1024 x 768 screen goes to
    // (312, 234).
    SetBounds({(GetSystemMetrics(SM_CXSCREEN) - Width()) / 2, (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2, Width(),
               Height()});
}

void TForm::Show()
{
    // Showing a visible form does nothing, so OnShow runs once per showing.
    if (Visible_)
        return;
    if (OnShow)
        OnShow(*this);
    // The form is placed after OnShow, so a size that OnShow changes is still centred.
    Place();
    Visible_ = true;
    ShowWindow(Handle(), Placement_ == TFormPlacement::Maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
    UpdateWindow(Handle());
}

void TForm::Hide()
{
    Visible_ = false;
    ShowWindow(Handle(), SW_HIDE);
}

void TForm::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

void TForm::ShowModal()
{
    if (Modal_)
        throw EError("The window " + Name + " is already shown modally");
    HWND previous = GetActiveWindow();
    {
        TOtherWindowsDisabled others(Handle());
        Modal_ = true;
        ModalDone_ = false;
        // On an exception the form is hidden first; the other windows are then enabled again when
        // the guard leaves scope, before the exception travels on.
        try {
            Show();
            RunModalLoop();
        } catch (...) {
            Modal_ = false;
            Hide();
            throw;
        }
        Modal_ = false;
    }
    // The others are enabled again first, so that activation can return.
    Hide();
    // Activation is not returned when the previous window was this form or has since been
    // destroyed.
    if (previous && previous != Handle() && IsWindow(previous))
        SetActiveWindow(previous);
}

void TForm::RunModalLoop()
{
    while (!ModalDone_) {
        MSG msg;
        BOOL got = GetMessage936(msg);
        if (got <= 0) {
            // The program is ending: leave the quit message for the main loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        DispatchUiMessage(msg);
    }
}

void TForm::Close()
{
    // If OnCloseQuery returns false, the form stays open and nothing else happens.
    if (OnCloseQuery && !OnCloseQuery())
        return;
    if (OnClose)
        OnClose(*this);
    if (Modal_) {
        // A modal form is not hidden here; ShowModal hides it once its loop ends.
        ModalDone_ = true;
        return;
    }
    Hide();
    // Closing the main form ends Run's loop, while closing any other form only hides it.
    if (Application().MainForm() == this)
        PostQuitMessage(0);
}

void TForm::SetAlphaBlend(BYTE alpha)
{
    // Layered windows came with Windows 2000; older systems just show the
    // form as it is.
    FARPROC proc = GetProcAddress(GetModuleHandleA("user32.dll"), "SetLayeredWindowAttributes");
    if (!proc)
        return;
    auto setLayered = reinterpret_cast<TSetLayeredWindowAttributes>(reinterpret_cast<void*>(proc));
    LONG exStyle = GetWindowLongA(Handle(), GWL_EXSTYLE);
    // The layered style is added only once; alpha runs from 0 (invisible) to 255 (opaque).
    if (!(exStyle & WS_EX_LAYERED))
        SetWindowLongA(Handle(), GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    setLayered(Handle(), 0, alpha, LWA_ALPHA);
}

bool TForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_CLOSE:
        Close();
        return true;
    case DM_GETDEFID:
        // When no default button can be pressed, the message is returned as unhandled.
        if (!CanPress(DefaultButton_))
            return false;
        // DC_HASDEFID in the high word marks the low word as a valid control id for Enter to
        // press.
        result = MAKELRESULT(DefaultButton_->Id(), DC_HASDEFID);
        return true;
    case WM_COMMAND:
        // Esc in a form arrives as IDCANCEL from no control.
        if (lParam == 0 && LOWORD(wParam) == IDCANCEL && CancelButton_) {
            if (CanPress(CancelButton_))
                SendMessageA(CancelButton_->Handle(), BM_CLICK, 0, 0);
            // Esc counts as handled even when the cancel button cannot be pressed, so in that case
            // it does nothing.
            return true;
        }
        break;
    default:
        break;
    }
    return TContainer::OnMessage(message, wParam, lParam, result);
}

TForm* FormOf(HWND window)
{
    // Climbs from a control to its top-level window by stopping at the first window without
    // WS_CHILD.
    while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
        window = GetParent(window);
    return dynamic_cast<TForm*>(TWinControl::FromHandle(window));
}

void DispatchUiMessage(MSG& msg)
{
    // Messages that the form's dialog handling takes, such as Tab, Enter and Esc, are not
    // translated or dispatched again.
    if (TForm* form = FormOf(msg.hwnd); form && IsDialogMessage936(form->Handle(), msg))
        return;
    TranslateMessage(&msg);
    DispatchMessage936(msg);
}
