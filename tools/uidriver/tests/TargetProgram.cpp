// The program the driver's own tests drive: a window with an edit field, a
// button that shows the field's text in a message box, a label saying which
// button closed the box, and a button that is always disabled. The first
// argument, if any, is the field's starting text. Exits with 3 when closed.
#include <windows.h>

#include <string>

namespace {

const char kClass[] = "UiDriverTarget";
const int kEditId = 101, kShowId = 102, kResultId = 103, kDisabledId = 104;

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int id, int x, int y, int w, int h)
{
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

std::string TextOf(HWND window)
{
    std::string text(GetWindowTextLengthA(window) + 1, '\0');
    text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
    return text;
}

void ShowBox(HWND window)
{
    std::string text = TextOf(GetDlgItem(window, kEditId));
    int pressed =
        MessageBoxA(window, text.empty() ? "没有输入" : text.c_str(), "信息", MB_OKCANCEL | MB_ICONINFORMATION);
    SetDlgItemTextA(window, kResultId, ("结果 " + std::to_string(pressed)).c_str());
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const char* initial = static_cast<const char*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        Child(window, "EDIT", initial, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kEditId, 10, 10, 300, 24);
        Child(window, "BUTTON", "显示", WS_TABSTOP | BS_DEFPUSHBUTTON, kShowId, 10, 44, 90, 28);
        Child(window, "STATIC", "", 0, kResultId, 110, 50, 200, 20);
        Child(window, "BUTTON", "不可用", WS_DISABLED, kDisabledId, 10, 82, 90, 28);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == kShowId && HIWORD(wParam) == BN_CLICKED)
            ShowBox(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(3);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, kClass, "界面驱动测试", WS_OVERLAPPEDWINDOW, 100, 100, 340, 170, nullptr, nullptr,
                                  instance, __argc > 1 ? __argv[1] : const_cast<char*>(""));
    ShowWindow(window, show);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(window, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
