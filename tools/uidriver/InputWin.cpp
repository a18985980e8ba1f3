#include "InputWin.h"

#include <cstdlib>
#include <map>

#include "TextCodecWin.h"
#include "UiError.h"
#include "WindowInfoWin.h"

namespace uidriver {

namespace {

void ExpectUsable(HWND window, const std::string& action)
{
    if (!IsUsable(window)) {
        throw UiError("cannot " + action + " " + Describe(window) + ": it is hidden or disabled");
    }
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!PostMessageW(window, message, wParam, lParam)) {
        throw UiError(SystemErrorText("cannot post to window " + WindowToText(window)));
    }
}

UINT KeyCode(const std::string& name)
{
    static const std::map<std::string, UINT> kKeys = {
        {"RETURN", VK_RETURN}, {"ENTER", VK_RETURN},  {"TAB", VK_TAB},   {"ESCAPE", VK_ESCAPE}, {"SPACE", VK_SPACE},
        {"BACK", VK_BACK},     {"DELETE", VK_DELETE}, {"LEFT", VK_LEFT}, {"RIGHT", VK_RIGHT},   {"UP", VK_UP},
        {"DOWN", VK_DOWN},     {"HOME", VK_HOME},     {"END", VK_END},   {"PRIOR", VK_PRIOR},   {"NEXT", VK_NEXT},
    };
    auto found = kKeys.find(name);
    if (found != kKeys.end())
        return found->second;
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
        return static_cast<UINT>(name[0]);
    }
    if (name.size() >= 2 && name[0] == 'F') {
        int number = std::atoi(name.c_str() + 1);
        if (number >= 1 && number <= 12 && name == "F" + std::to_string(number))
            return VK_F1 + number - 1;
    }
    throw UsageError("unknown key " + name);
}

// lParam of a key message: repeat count 1, the scan code, and for the release
// the previous-state and transition bits.
LPARAM KeyFlags(UINT key, bool release)
{
    LPARAM flags = 1 | static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
    if (release)
        flags |= static_cast<LPARAM>(3) << 30;
    return flags;
}

} // namespace

void Click(HWND window)
{
    ExpectUsable(window, "click");
    RECT client;
    GetClientRect(window, &client);
    LPARAM point = MAKELPARAM((client.right - client.left) / 2, (client.bottom - client.top) / 2);
    Post(window, WM_MOUSEMOVE, 0, point);
    Post(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    Post(window, WM_LBUTTONUP, 0, point);
}

void TypeText(HWND window, const std::string& ansi)
{
    ExpectUsable(window, "type into");
    // Sent straight to the control, as UTF-16. Wine garbles a double-byte
    // character posted as WM_CHAR to a program whose message loop is ANSI and
    // uses IsDialogMessage; sending keeps the characters and their order.
    for (wchar_t c : AnsiToWide(ansi)) {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(window, WM_CHAR, c, 1, SMTO_ABORTIFHUNG, 5000, &result)) {
            throw UiError("window " + WindowToText(window) + " did not take a typed character within 5000 ms");
        }
    }
}

void PressKey(HWND window, const std::string& keyName)
{
    UINT key = KeyCode(keyName);
    ExpectUsable(window, "press " + keyName + " in");
    Post(window, WM_KEYDOWN, key, KeyFlags(key, false));
    Post(window, WM_KEYUP, key, KeyFlags(key, true));
}

void PressCloseBox(HWND window)
{
    ExpectUsable(window, "close");
    Post(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

} // namespace uidriver
