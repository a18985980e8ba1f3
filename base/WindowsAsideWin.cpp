/*
 * Sets this thread's other windows aside while a dialog is up. The constructor disables and
 * un-topmosts windows and records each one in its own list. The destructor undoes both lists and
 * then gives the focus back where it was.
 */
#include "WindowsAsideWin.h"

#include "WindowListWin.h"

namespace {

constexpr UINT ZOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

bool IsStayOnTop(HWND window)
{
    return IsWindowVisible(window) && (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

} // namespace

TProgramWindowsAside::TProgramWindowsAside(HWND owner) : Focus(GetFocus())
{
    // Room is made first, so that nothing can fail once a window is changed.
    std::vector<HWND> windows = ThreadWindows();
    // With capacity for every window, the push_backs below never reallocate, so no throw can leave
    // a window changed but unrecorded.
    Disabled.reserve(windows.size());
    WereTopmost.reserve(windows.size());
    for (HWND window : windows) {
        if (window != owner && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            Disabled.push_back(window);
        }
        if (IsStayOnTop(window)) {
            // The window first leaves the topmost band and is then raised to the top of the
            // ordinary windows.
            SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, ZOrderOnly);
            SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, ZOrderOnly);
            WereTopmost.push_back(window);
        }
    }
}

TProgramWindowsAside::~TProgramWindowsAside()
{
    for (HWND window : WereTopmost)
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, ZOrderOnly);
    for (HWND window : Disabled)
        EnableWindow(window, TRUE);
    // The focused window may have been destroyed in the meantime.
    if (Focus && IsWindow(Focus))
        SetFocus(Focus);
}
