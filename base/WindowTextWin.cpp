#include "WindowTextWin.h"

#include "TextApiWin.h"

std::string WindowText936(HWND window)
{
    if (!UseWideApi()) {
        std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
        text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    TWideText text;
    text.resize(static_cast<size_t>(GetWindowTextLengthW(window)) + 1);
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1)));
    return To936(text);
}

BOOL SetWindowText936(HWND window, const std::string& text)
{
    return UseWideApi() ? SetWindowTextW(window, WideFrom936(text).c_str()) : SetWindowTextA(window, text.c_str());
}

int MessageBox936(HWND owner, const std::string& text, const char* caption, UINT flags)
{
    if (!UseWideApi())
        return MessageBoxA(owner, text.c_str(), caption, flags);
    const TWideText wideCaption = caption ? WideFrom936(caption) : TWideText();
    return MessageBoxW(owner, WideFrom936(text).c_str(), caption ? wideCaption.c_str() : nullptr, flags);
}

ATOM RegisterWindowClass936(const char* className, WNDPROC procedure, UINT style)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    const HICON icon = LoadIconA(instance, "MAINICON");
    const HCURSOR cursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    if (UseWideApi()) {
        const TWideText name = WideFrom936(className);
        WNDCLASSW wc{};
        wc.style = style;
        wc.lpfnWndProc = procedure;
        wc.hInstance = instance;
        wc.hIcon = icon;
        wc.hCursor = cursor;
        wc.lpszClassName = name.c_str();
        return RegisterClassW(&wc);
    }
    WNDCLASSA wc{};
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.lpszClassName = className;
    return RegisterClassA(&wc);
}

HWND CreateWindow936(DWORD exStyle, const char* className, const std::string& caption, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, void* param)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!UseWideApi()) {
        return CreateWindowExA(exStyle, className, caption.c_str(), style, x, y, width, height, parent, menuOrId,
                               instance, param);
    }
    return CreateWindowExW(exStyle, WideFrom936(className).c_str(), WideFrom936(caption).c_str(), style, x, y, width,
                           height, parent, menuOrId, instance, param);
}

WNDPROC SubclassWindow936(HWND window, WNDPROC procedure)
{
    const auto value = reinterpret_cast<LONG_PTR>(procedure);
    return reinterpret_cast<WNDPROC>(UseWideApi() ? SetWindowLongPtrW(window, GWLP_WNDPROC, value)
                                                  : SetWindowLongPtrA(window, GWLP_WNDPROC, value));
}

LRESULT DefWindowProc936(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return UseWideApi() ? DefWindowProcW(window, message, wParam, lParam)
                        : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CallWindowProc936(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return UseWideApi() ? CallWindowProcW(procedure, window, message, wParam, lParam)
                        : CallWindowProcA(procedure, window, message, wParam, lParam);
}

LRESULT SendTextMessage936(HWND window, UINT message, WPARAM wParam, const std::string& text)
{
    if (!UseWideApi())
        return SendMessageA(window, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    const TWideText wide = WideFrom936(text);
    return SendMessageW(window, message, wParam, reinterpret_cast<LPARAM>(wide.c_str()));
}

namespace {

template <class TText, class TSend>
TText ReceiveText(TSend send, HWND window, UINT lengthMessage, UINT textMessage, WPARAM wParam)
{
    TText text;
    const LRESULT length = send(window, lengthMessage, wParam, 0);
    if (length < 0)
        return text;
    text.resize(static_cast<size_t>(length));
    const LRESULT got = send(window, textMessage, wParam, reinterpret_cast<LPARAM>(text.data()));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

} // namespace

std::string ReceiveTextMessage936(HWND window, UINT lengthMessage, UINT textMessage, WPARAM wParam)
{
    if (!UseWideApi())
        return ReceiveText<std::string>(SendMessageA, window, lengthMessage, textMessage, wParam);
    return To936(ReceiveText<TWideText>(SendMessageW, window, lengthMessage, textMessage, wParam));
}

BOOL GetMessage936(MSG& msg)
{
    return UseWideApi() ? GetMessageW(&msg, nullptr, 0, 0) : GetMessageA(&msg, nullptr, 0, 0);
}

BOOL IsDialogMessage936(HWND dialog, MSG& msg)
{
    return UseWideApi() ? IsDialogMessageW(dialog, &msg) : IsDialogMessageA(dialog, &msg);
}

LRESULT DispatchMessage936(const MSG& msg)
{
    return UseWideApi() ? DispatchMessageW(&msg) : DispatchMessageA(&msg);
}
