#include "MarkerWindowWin.h"

#include "WindowListWin.h"

namespace {

constexpr int TitleBufferSize = 277;

std::string TitleOf(HWND window)
{
    char title[TitleBufferSize] = {};
    GetWindowTextA(window, title, TitleBufferSize);
    return title;
}

} // namespace

bool ActivateOtherInstance(const std::string& title)
{
    for (HWND window : TopLevelWindows()) {
        if (TitleOf(window) != title)
            continue;
        std::vector<HWND> threadWindows = ThreadWindows(GetWindowThreadProcessId(window, nullptr));
        if (!threadWindows.empty())
            SetForegroundWindow(threadWindows.front());
        return true;
    }
    return false;
}

TMarkerWindow::TMarkerWindow(const std::string& title)
    : Window(CreateWindowExA(0, "STATIC", title.c_str(), 0, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr),
                             nullptr))
{}

TMarkerWindow::~TMarkerWindow()
{
    if (Window)
        DestroyWindow(Window);
}
