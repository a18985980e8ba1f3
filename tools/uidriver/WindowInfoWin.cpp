/*
 * Reads what the driver needs to know about a window, often one owned by another process: its
 * handle as text, class, text, id, owning process and whether a user could use it. Text is read by
 * sending WM_GETTEXTLENGTH and then WM_GETTEXT through SendOrFail. SendOrFail bounds each send by
 * kAnswerTimeoutMs and turns a failed or hung send into UiError. The other reads call the window
 * functions directly and do not throw. Describe joins several of these into one line.
 */
#include "WindowInfoWin.h"

#include <vector>

#include "Arguments.h"
#include "TextCodecWin.h"
#include "UiError.h"

namespace uidriver {

namespace {

// A limit per message, not per call: TextOf sends two messages, so it can wait up to twice this.
const UINT kAnswerTimeoutMs = 5000;

// SendMessageTimeoutA or ...W: the same but for the texts of the message.
using TSendTimeout = decltype(&SendMessageTimeoutA);

// SMTO_ABORTIFHUNG lets the send return early when the target looks hung, not only at the timeout;
// either way a zero return becomes UiError. The send parameter picks the ANSI or wide form, which
// decides the encoding copied into the buffer.
LRESULT SendOrFail(HWND window, UINT message, WPARAM wParam, LPARAM lParam, TSendTimeout send = SendMessageTimeoutA)
{
    DWORD_PTR result = 0;
    if (!send(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &result)) {
        throw UiError("window " + WindowToText(window) + " did not answer within " + std::to_string(kAnswerTimeoutMs) +
                      " ms");
    }
    return static_cast<LRESULT>(result);
}

} // namespace

HWND WindowFromText(const std::string& text)
{
    // ParseNumber reads decimal or 0x hex and throws UsageError on other text. A well-formed
    // number that names no live window throws UiError instead.
    HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(ParseNumber(text, "window handle")));
    if (!IsWindow(window))
        throw UiError("no window " + text);
    return window;
}

std::string WindowToText(HWND window)
{
    // FormatHandle gives the 0x form that WindowFromText reads back.
    return FormatHandle(reinterpret_cast<UINT_PTR>(window));
}

std::string ClassNameOf(HWND window)
{
    char name[256];
    // GetClassNameA returns 0 on failure, which yields an empty name.
    int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? length : 0);
}

std::string TextOf(HWND window)
{
    // The length asked for first is in the target's own characters, which
    // may take up to two bytes each once converted; leave room for that.
    std::size_t length = static_cast<std::size_t>(SendOrFail(window, WM_GETTEXTLENGTH, 0, 0));
    // Example: a length of 4 gives a 9-byte buffer, room for 8 bytes plus the terminator.
    std::vector<char> text(length * 2 + 1);
    std::size_t got =
        static_cast<std::size_t>(SendOrFail(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    // got counts the bytes copied without the terminator. If it ever reaches the buffer size, it
    // is cut to leave the last byte out.
    return std::string(text.data(), got < text.size() ? got : text.size() - 1);
}

std::string WideTextOf(HWND window)
{
    const auto length = static_cast<std::size_t>(SendOrFail(window, WM_GETTEXTLENGTH, 0, 0, SendMessageTimeoutW));
    // No doubling here: the length is already in UTF-16 units, the same units WM_GETTEXT fills.
    std::vector<wchar_t> text(length + 1);
    const auto got = static_cast<std::size_t>(
        SendOrFail(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SendMessageTimeoutW));
    return WideToUtf8(std::wstring(text.data(), got < text.size() ? got : text.size() - 1));
}

int ControlIdOf(HWND window)
{
    return static_cast<int>(GetWindowLongPtrA(window, GWLP_ID));
}

DWORD ProcessOf(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

bool IsUsable(HWND window)
{
    if (!IsWindowVisible(window))
        return false;
    // Walks from the window up through each parent until the desktop or a null parent. One
    // disabled window anywhere on that path makes it unusable, for example an enabled button
    // inside a disabled dialog.
    for (HWND w = window; w && w != GetDesktopWindow(); w = GetAncestor(w, GA_PARENT)) {
        if (!IsWindowEnabled(w))
            return false;
    }
    return true;
}

std::string Describe(HWND window)
{
    // Calls TextOf, so it throws UiError just as TextOf does when the window does not answer.
    return WindowToText(window) + " " + ClassNameOf(window) + " id=" + std::to_string(ControlIdOf(window)) +
           (IsWindowVisible(window) ? " visible" : " hidden") + (IsWindowEnabled(window) ? " enabled" : " disabled") +
           " \"" + TextOf(window) + "\"";
}

} // namespace uidriver
