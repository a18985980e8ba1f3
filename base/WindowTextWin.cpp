/*
 * Lets callers pass and get code page 936 texts for window texts, message boxes and list texts.
 * Each function asks UseWideApi() and either calls the ANSI function directly or converts to wide
 * text with WideFrom936 and back with To936. ReceiveText is the shared step that asks for a length
 * and then fetches that many characters.
 */
#include "WindowTextWin.h"

#include "TextApiWin.h"

std::string WindowText936(HWND window)
{
    if (!UseWideApi()) {
        // One extra character makes room for the terminating null; the text is then cut to the
        // count the call copied.
        std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
        text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    return To936(WideWindowText(window));
}

TWideText WideWindowText(HWND window)
{
    TWideText text;
    text.resize(static_cast<size_t>(GetWindowTextLengthW(window)) + 1);
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1)));
    return text;
}

BOOL SetWindowText936(HWND window, const std::string& text)
{
    return UseWideApi() ? SetWindowTextW(window, WideFrom936(text).c_str()) : SetWindowTextA(window, text.c_str());
}

int MessageBox936(HWND owner, const std::string& text, const char* caption, UINT flags)
{
    if (!UseWideApi())
        return MessageBoxA(owner, text.c_str(), caption, flags);
    // Kept in a named variable so that its c_str() stays valid through the call. A null caption
    // passes nullptr.
    const TWideText wideCaption = caption ? WideFrom936(caption) : TWideText();
    return MessageBoxW(owner, WideFrom936(text).c_str(), caption ? wideCaption.c_str() : nullptr, flags);
}

namespace {

template <class TText, class TSend>
TText ReceiveText(TSend send, HWND window, UINT lengthMessage, UINT textMessage, WPARAM wParam)
{
    TText text;
    const LRESULT length = send(window, lengthMessage, wParam, 0);
    // A negative length, such as a list's error result, gives an empty text without sending the
    // text message.
    if (length < 0)
        return text;
    text.resize(static_cast<size_t>(length));
    const LRESULT got = send(window, textMessage, wParam, reinterpret_cast<LPARAM>(text.data()));
    // A zero or negative count leaves the text empty.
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
