#include "CmnFuncWin.h"

#include <vector>

namespace {

constexpr UINT ZOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

BOOL CALLBACK CollectWindow(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The program's own windows are the top-level windows of its one thread.
std::vector<HWND> ProgramWindows()
{
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool IsStayOnTop(HWND window)
{
    return IsWindowVisible(window) && (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// While a message box is up, the program's other windows take no input and
// none of them may cover the box; both are undone when it goes. The box's
// owner is left to MessageBox, which disables it too but enables it again
// just before the box goes: a still disabled owner would let the system hand
// the activation to another program's window.
class TWindowsAsideForBox {
public:
    explicit TWindowsAsideForBox(HWND owner) : Focus(GetFocus())
    {
        for (HWND window : ProgramWindows()) {
            if (window != owner && IsWindowEnabled(window)) {
                EnableWindow(window, FALSE);
                Disabled.push_back(window);
            }
            if (IsStayOnTop(window)) {
                SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, ZOrderOnly);
                SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, ZOrderOnly);
                WereTopmost.push_back(window);
            }
        }
    }

    ~TWindowsAsideForBox()
    {
        for (HWND window : WereTopmost)
            SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, ZOrderOnly);
        for (HWND window : Disabled)
            EnableWindow(window, TRUE);
        if (Focus && IsWindow(Focus))
            SetFocus(Focus);
    }

    TWindowsAsideForBox(const TWindowsAsideForBox&) = delete;
    TWindowsAsideForBox& operator=(const TWindowsAsideForBox&) = delete;

private:
    HWND Focus;
    std::vector<HWND> Disabled;
    std::vector<HWND> WereTopmost;
};

}  // namespace

int SetupMessageBox(const char* text, const char* caption, TMessageKind kind, UINT buttons)
{
    // The active window owns the box, so the box stays in front of it.
    HWND owner = GetActiveWindow();
    TWindowsAsideForBox aside(owner);
    std::string boxCaption = MessageBoxCaption(caption ? caption : "", kind);
    return MessageBoxA(owner, text, boxCaption.c_str(), buttons | MessageKindIcon(kind));
}

int ShowMessageBox(const std::string& text, const std::string& caption, TMessageKind kind, UINT buttons)
{
    return SetupMessageBox(text.c_str(), caption.c_str(), kind, buttons);
}

int ShowMessageBoxFmt(const std::string& format, std::initializer_list<TFormatArg> args, const std::string& caption,
                      TMessageKind kind, UINT buttons)
{
    return ShowMessageBox(FormatText(format, args), caption, kind, buttons);
}

void DrawFrame(HDC dc, const RECT& rect, TFrameStyle style)
{
    RECT frame = rect;
    TFrameEdge edge = FrameStyleEdge(style);
    DrawEdge(dc, &frame, edge.Edge, edge.Flags);
}
