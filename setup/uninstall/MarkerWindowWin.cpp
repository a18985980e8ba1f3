/*
 * Finds a running uninstaller by its marker window's title and activates it, or keeps such a
 * marker alive for the object's lifetime.
 */
#include "MarkerWindowWin.h"

#include "WindowApiWin.h"
#include "WindowListWin.h"
#include "WindowTextWin.h"

bool ActivateOtherInstance(const std::string& title)
{
    for (HWND window : TopLevelWindows()) {
        if (WindowText936(window) != title)
            continue;
        // The marker itself is hidden, so the first window that ThreadWindows returns for its
        // owning thread is brought forward instead. True is returned even when that thread has
        // none.
        std::vector<HWND> threadWindows = ThreadWindows(GetWindowThreadProcessId(window, nullptr));
        if (!threadWindows.empty())
            SetForegroundWindow(threadWindows.front());
        return true;
    }
    return false;
}

TMarkerWindow::TMarkerWindow(const std::string& title)
    : Window(CreateWindow936(0, "STATIC", title, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr))
{}

TMarkerWindow::~TMarkerWindow()
{
    if (Window)
        DestroyWindow(Window);
}
