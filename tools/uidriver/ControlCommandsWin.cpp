#include "ControlCommandsWin.h"

#include "Arguments.h"
#include "TextPattern.h"
#include "UiError.h"
#include "WindowInfoWin.h"

namespace uidriver {

namespace {

const UINT kAnswerTimeoutMs = 5000;

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &result)) {
        throw UiError("window " + WindowToText(window) + " did not answer within " + std::to_string(kAnswerTimeoutMs) +
                      " ms");
    }
    return static_cast<LRESULT>(result);
}

LRESULT SendWide(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &result)) {
        throw UiError("window " + WindowToText(window) + " did not answer within " + std::to_string(kAnswerTimeoutMs) +
                      " ms");
    }
    return static_cast<LRESULT>(result);
}

std::string WideToAnsi(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int size =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(), size, nullptr, nullptr);
    return ansi;
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!PostMessageA(window, message, wParam, lParam)) {
        throw UiError("cannot post to window " + WindowToText(window));
    }
}

void ExpectUsable(HWND window, const std::string& action)
{
    if (!IsUsable(window))
        throw UiError("cannot " + action + " " + Describe(window) + ": it is hidden or disabled");
}

struct ListKind {
    UINT count, textLength, text, getSelection, setSelection;
    WORD selectionChanged;
};

const ListKind& KindOf(HWND list)
{
    static const ListKind listBox{LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL, LB_SETCURSEL, LBN_SELCHANGE};
    static const ListKind comboBox{CB_GETCOUNT,  CB_GETLBTEXTLEN, CB_GETLBTEXT,
                                   CB_GETCURSEL, CB_SETCURSEL,    CBN_SELCHANGE};
    const std::string className = ClassNameOf(list);
    if (MatchesClassName("ListBox", className))
        return listBox;
    if (MatchesClassName("ComboBox", className))
        return comboBox;
    throw UiError(Describe(list) + " is no list box or combo box");
}

int FindItem(HWND list, const std::string& pattern)
{
    const std::vector<std::string> items = ListItemsOf(list);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (MatchesPattern(pattern, items[i]))
            return static_cast<int>(i);
    throw UiError(Describe(list) + " has no item \"" + pattern + "\"");
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

std::vector<std::string> ListItemsOf(HWND list)
{
    const ListKind& kind = KindOf(list);
    std::vector<std::string> items;
    const LRESULT count = Send(list, kind.count, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // Asked in UTF-16, which the system carries across processes
        // whatever the list's own character set.
        const LRESULT length = SendWide(list, kind.textLength, static_cast<WPARAM>(i), 0);
        std::wstring text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, L'\0');
        const LRESULT got = SendWide(list, kind.text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
        items.push_back(WideToAnsi(text));
    }
    return items;
}

int SelectedItemOf(HWND list)
{
    return static_cast<int>(Send(list, KindOf(list).getSelection, 0, 0));
}

void ChooseItem(HWND list, const std::string& pattern)
{
    ExpectUsable(list, "choose in");
    const ListKind& kind = KindOf(list);
    const int index = FindItem(list, pattern);
    Send(list, kind.setSelection, static_cast<WPARAM>(index), 0);
    // The owner learns of a choice the way a click tells it.
    Post(GetParent(list), WM_COMMAND, MAKEWPARAM(ControlIdOf(list), kind.selectionChanged),
         reinterpret_cast<LPARAM>(list));
}

void DoubleClick(HWND window, const std::optional<std::string>& itemPattern)
{
    ExpectUsable(window, "double-click");
    RECT area;
    GetClientRect(window, &area);
    if (itemPattern) {
        const int index = FindItem(window, *itemPattern);
        Send(window, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // Scrolled into view first, as a user would scroll to it.
        Send(window, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        // LB_GETITEMRECT fills a rectangle in the caller's memory: only for
        // windows of this process. Rows of a list have one height.
        const LRESULT top = Send(window, LB_GETTOPINDEX, 0, 0);
        const LRESULT height = Send(window, LB_GETITEMHEIGHT, 0, 0);
        const LONG clientHeight = area.bottom;
        area.top = static_cast<LONG>((index - top) * height);
        area.bottom = area.top + static_cast<LONG>(height);
        if (area.top < 0 || area.bottom > clientHeight)
            throw UiError("item \"" + *itemPattern + "\" is not in view");
    }
    const LPARAM point = MAKELPARAM((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    Post(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    Post(window, WM_LBUTTONUP, 0, point);
    Post(window, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    Post(window, WM_LBUTTONUP, 0, point);
}

bool IsChecked(HWND button)
{
    return Send(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SelectAllText(HWND edit)
{
    ExpectUsable(edit, "select the text of");
    Send(edit, EM_SETSEL, 0, -1);
}

void PostSystemCommand(HWND window, UINT command)
{
    ExpectUsable(window, "use the system menu of");
    Post(window, WM_SYSCOMMAND, command, 0);
}

std::optional<std::string> RunControlCommand(const std::vector<std::string>& words)
{
    const std::string& command = words[0];
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    auto oneWindow = [&](const char* usage) {
        Arguments args = Arguments::Parse(rest, {});
        args.ExpectOperands(1, 1, usage);
        return WindowFromText(args.Operands()[0]);
    };
    if (command == "items")
        return JoinLines(ListItemsOf(oneWindow("items HWND")));
    if (command == "selected")
        return std::to_string(SelectedItemOf(oneWindow("selected HWND"))) + "\n";
    if (command == "checked")
        return std::string(IsChecked(oneWindow("checked HWND")) ? "1\n" : "0\n");
    if (command == "select-all")
        return SelectAllText(oneWindow("select-all HWND")), std::string();
    if (command == "minimize")
        return PostSystemCommand(oneWindow("minimize HWND"), SC_MINIMIZE), std::string();
    if (command == "restore")
        return PostSystemCommand(oneWindow("restore HWND"), SC_RESTORE), std::string();
    if (command == "choose") {
        Arguments args = Arguments::Parse(rest, {});
        args.ExpectOperands(2, 2, "choose HWND ITEM");
        ChooseItem(WindowFromText(args.Operands()[0]), args.Operands()[1]);
        return std::string();
    }
    if (command == "double-click") {
        Arguments args = Arguments::Parse(rest, {{"--item"}, {}});
        args.ExpectOperands(1, 1, "double-click [--item ITEM] HWND");
        std::optional<std::string> item;
        if (args.Has("--item"))
            item = args.Value("--item");
        DoubleClick(WindowFromText(args.Operands()[0]), item);
        return std::string();
    }
    if (command == "syscommand") {
        Arguments args = Arguments::Parse(rest, {});
        args.ExpectOperands(2, 2, "syscommand HWND NUMBER");
        PostSystemCommand(WindowFromText(args.Operands()[0]),
                          static_cast<UINT>(ParseNumber(args.Operands()[1], "command number")));
        return std::string();
    }
    return std::nullopt;
}

const char* const ControlCommandsHelp =
    "  items HWND                               the items of a list or combo box, one per line\n"
    "  selected HWND                            index of its selected item (-1: none)\n"
    "  choose HWND ITEM                         select the matching item, as a click does\n"
    "  double-click [--item ITEM] HWND          double-click the window, or an item of a list box\n"
    "  checked HWND                             1 when a check box or radio button is checked, else 0\n"
    "  select-all HWND                          select all text of an edit box; typing replaces it\n"
    "  minimize HWND | restore HWND             as the system menu's commands\n"
    "  syscommand HWND NUMBER                   choose a system-menu item by its command number\n";

} // namespace uidriver
