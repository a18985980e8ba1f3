/*
 * Drives message-box tests. ShowAndAnswer starts a watcher thread and then calls `show` on the
 * current thread, whose modal loop keeps running. Meanwhile the watcher polls that thread's
 * windows for the box, records what it sees in the shared TWatch and posts a click on the chosen
 * button. After `show` returns, ShowAndAnswer waits for the watcher and copies its findings out.
 * The remaining functions build, activate and destroy the set of test windows.
 */
#include "BoxWatchWin.h"

#include "WindowListWin.h"

namespace {

// Shared with the watcher thread; it lives on ShowAndAnswer's stack.
struct TWatch {
    DWORD ProgramThread;
    int ButtonToPress;
    HWND StayOnTop;
    TBoxSeen Seen;
};

std::string TextOf(HWND window)
{
    char buffer[1024];
    int length = GetWindowTextA(window, buffer, sizeof(buffer));
    return std::string(buffer, length > 0 ? length : 0);
}

bool IsBox(HWND window)
{
    char className[32];
    GetClassNameA(window, className, sizeof(className));
    // Only a visible window of this class counts, so a box that is not yet shown is polled again.
    return lstrcmpA(className, "#32770") == 0 && IsWindowVisible(window);
}

HWND FindBox(DWORD thread)
{
    for (HWND window : ThreadWindows(thread)) {
        if (IsBox(window))
            return window;
    }
    return nullptr;
}

HICON IconOf(HWND box)
{
    for (HWND child : ChildWindows(box)) {
        // The first static child with the icon style holds the box's icon; the result is null when
        // there is no such child.
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    }
    return nullptr;
}

bool IsAbove(HWND upper, HWND lower)
{
    // Walks down the z-order from `upper`; meeting `lower` on the way means `upper` lies above it.
    for (HWND window = GetWindow(upper, GW_HWNDNEXT); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == lower)
            return true;
    }
    return false;
}

bool AnyEnabledBesides(DWORD thread, HWND box)
{
    for (HWND window : ThreadWindows(thread)) {
        // Windows owned by the box belong to it and are not counted.
        if (window != box && IsWindowEnabled(window) && GetWindow(window, GW_OWNER) != box)
            return true;
    }
    return false;
}

DWORD WINAPI WatchForBox(void* param)
{
    auto* watch = static_cast<TWatch*>(param);
    HWND box = nullptr;
    // Polls every 10 ms, up to 1000 times (about ten seconds), for the box to appear.
    for (int tries = 0; tries < 1000 && !box; ++tries) {
        Sleep(10);
        box = FindBox(watch->ProgramThread);
    }
    if (!box)
        return 1;
    TBoxSeen& seen = watch->Seen;
    seen.Found = true;
    seen.Caption = TextOf(box);
    // The child with this id is the one whose text is taken as the box's message.
    seen.Text = TextOf(GetDlgItem(box, 0xFFFF));
    seen.Icon = IconOf(box);
    seen.Owner = GetWindow(box, GW_OWNER);
    seen.AnyProgramWindowEnabled = AnyEnabledBesides(watch->ProgramThread, box);
    if (watch->StayOnTop) {
        seen.AboveStayOnTop = IsAbove(box, watch->StayOnTop);
        seen.StayOnTopStillTopmost = (GetWindowLongA(watch->StayOnTop, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    }
    // Posted rather than sent, so the watcher never waits on the box's thread. The lParam is the
    // button's handle, as a real click passes it.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(watch->ButtonToPress, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, watch->ButtonToPress)));
    return 0;
}

HWND CreateTestWindow(DWORD exStyle, DWORD style, int x)
{
    return CreateWindowExA(exStyle, "LexMsgBoxTestForm", "form", style, x, 50, 200, 150, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

} // namespace

int ShowAndAnswer(const std::function<int()>& show, int button, TBoxSeen& seen, HWND stayOnTop)
{
    TWatch watch{GetCurrentThreadId(), button, stayOnTop, {}};
    HANDLE thread = CreateThread(nullptr, 0, WatchForBox, &watch, 0, nullptr);
    int result = show();
    // Waits up to 15 seconds for the watcher before its findings are read.
    WaitForSingleObject(thread, 15000);
    CloseHandle(thread);
    seen = watch.Seen;
    return result;
}

TBoxTestWindows CreateBoxTestWindows()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "LexMsgBoxTestForm";
    RegisterClassA(&windowClass);
    TBoxTestWindows windows{};
    windows.Main = CreateTestWindow(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50);
    windows.Edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 24, windows.Main,
                                   nullptr, nullptr, nullptr);
    windows.StayOnTop = CreateTestWindow(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP | WS_VISIBLE | WS_CAPTION, 300);
    windows.Disabled = CreateTestWindow(0, WS_OVERLAPPEDWINDOW | WS_DISABLED, 400);
    windows.Hidden = CreateTestWindow(0, WS_OVERLAPPEDWINDOW, 500);
    return windows;
}

void DestroyBoxTestWindows(const TBoxTestWindows& windows)
{
    for (HWND window : {windows.Hidden, windows.Disabled, windows.StayOnTop, windows.Main})
        DestroyWindow(window);
}

void ActivateMainWindow(const TBoxTestWindows& windows)
{
    SetForegroundWindow(windows.Main);
    SetActiveWindow(windows.Main);
    SetFocus(windows.Edit);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}
