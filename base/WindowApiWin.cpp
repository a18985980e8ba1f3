/*
 * Wraps window class registration, window creation, subclassing and the message loop so that each
 * picks the wide or ANSI function from the same cached UseWideApi() answer. A class registered and
 * a window created wide must then be served by the wide default procedure, message loop and
 * dispatch, so these wrappers belong together.
 */
#include "WindowApiWin.h"

#include "TextApiWin.h"

ATOM RegisterWindowClass936(const char* className, WNDPROC procedure, UINT style)
{
    // The icon and cursor are loaded with ANSI functions on both paths; their handles serve either
    // class structure.
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    const HICON icon = LoadIconA(instance, "MAINICON");
    // IDC_ARROW is a resource number cast to a name, with no module, so the system's own arrow is
    // loaded.
    const HCURSOR cursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    if (UseWideApi()) {
        // `name` must stay alive until RegisterClassW returns, as lpszClassName points into it.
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
    // The class name is converted too, since a wide class is found by its wide name; the temporary
    // texts last until the call returns.
    return CreateWindowExW(exStyle, WideFrom936(className).c_str(), WideFrom936(caption).c_str(), style, x, y, width,
                           height, parent, menuOrId, instance, param);
}

WNDPROC SubclassWindow936(HWND window, WNDPROC procedure)
{
    const auto value = reinterpret_cast<LONG_PTR>(procedure);
    // The wide or ANSI setter also decides whether the window treats the new procedure as Unicode,
    // so it must match how the window was made.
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
    // `wide` lives until SendMessageW returns, and the receiver is done with the pointer by then.
    return SendMessageW(window, message, wParam, reinterpret_cast<LPARAM>(wide.c_str()));
}

BOOL GetMessage936(MSG& msg)
{
    // No window filter and no message range: every message for the thread is taken.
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
