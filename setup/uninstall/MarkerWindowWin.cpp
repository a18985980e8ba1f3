#include "MarkerWindowWin.h"

namespace {

constexpr int TitleBufferSize = 277;

struct TTitleSearch {
    const std::string* Title;
    DWORD Thread = 0;
};

BOOL CALLBACK FindTitle(HWND window, LPARAM param) noexcept
{
    auto* search = reinterpret_cast<TTitleSearch*>(param);
    char title[TitleBufferSize];
    GetWindowTextA(window, title, TitleBufferSize);
    if (lstrcmpA(title, search->Title->c_str()) != 0)
        return TRUE;
    search->Thread = GetWindowThreadProcessId(window, nullptr);
    return FALSE;
}

BOOL CALLBACK ActivateFirst(HWND window, LPARAM) noexcept
{
    SetForegroundWindow(window);
    return FALSE;
}

} // namespace

bool ActivateOtherInstance(const std::string& title)
{
    TTitleSearch search{&title};
    EnumWindows(FindTitle, reinterpret_cast<LPARAM>(&search));
    if (search.Thread == 0)
        return false;
    EnumThreadWindows(search.Thread, ActivateFirst, 0);
    return true;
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
