#include "CommandsWin.h"

#include <functional>

#include "Arguments.h"
#include "ControlCommandsWin.h"
#include "InputWin.h"
#include "MessageBoxDriverWin.h"
#include "ScreenshotWin.h"
#include "UiError.h"
#include "WindowFinderWin.h"
#include "WindowInfoWin.h"

namespace uidriver {

namespace {

const std::uint64_t kDefaultTimeoutMs = 10000;

std::chrono::milliseconds TimeoutOf(const Arguments& args)
{
    return std::chrono::milliseconds(args.Number("--timeout", kDefaultTimeoutMs));
}

std::string Line(const std::string& text)
{
    return text + "\n";
}

std::string WaitWindow(const std::vector<std::string>& words)
{
    Arguments args = Arguments::Parse(words, {{"--class", "--title", "--pid", "--timeout"}, {"--hidden"}});
    args.ExpectOperands(0, 0, "wait-window [--class C] [--title T] [--pid N] [--hidden] [--timeout MS]");
    WindowQuery query;
    query.className = args.Value("--class", "*");
    query.title = args.Value("--title", "*");
    query.process = static_cast<DWORD>(args.Number("--pid", 0));
    query.includeHidden = args.Has("--hidden");
    return Line(WindowToText(WaitForWindow(query, TimeoutOf(args))));
}

std::string FindControl(const std::vector<std::string>& words)
{
    Arguments args =
        Arguments::Parse(words, {{"--parent", "--class", "--text", "--id", "--index", "--timeout"}, {"--hidden"}});
    args.ExpectOperands(0, 0,
                        "find-control --parent HWND [--class C] [--text T] [--id N] [--index K] [--hidden] "
                        "[--timeout MS]");
    if (!args.Has("--parent"))
        throw UsageError("find-control needs --parent");
    ControlQuery query;
    query.className = args.Value("--class", "*");
    query.text = args.Value("--text", "*");
    if (args.Has("--id"))
        query.id = static_cast<int>(args.Number("--id", 0));
    query.index = static_cast<std::size_t>(args.Number("--index", 0));
    query.includeHidden = args.Has("--hidden");
    return Line(WindowToText(WaitForControl(WindowFromText(args.Value("--parent")), query, TimeoutOf(args))));
}

std::string List(const std::vector<std::string>& words)
{
    Arguments args = Arguments::Parse(words, {{"--parent"}, {"--hidden"}});
    args.ExpectOperands(0, 0, "list [--parent HWND] [--hidden]");
    std::vector<HWND> windows;
    if (args.Has("--parent")) {
        ControlQuery query;
        query.includeHidden = args.Has("--hidden");
        windows = FindControls(WindowFromText(args.Value("--parent")), query);
    } else {
        WindowQuery query;
        query.includeHidden = args.Has("--hidden");
        windows = FindWindows(query);
    }
    std::string out;
    for (HWND window : windows) {
        try {
            out += Line(Describe(window));
        } catch (const UiError&) {
            if (IsWindow(window))
                throw; // else it closed while we listed
        }
    }
    return out;
}

// Commands taking one window and nothing else.
std::string OnWindow(const std::vector<std::string>& words, const std::string& usage,
                     const std::function<std::string(HWND)>& action)
{
    Arguments args = Arguments::Parse(words, {});
    args.ExpectOperands(1, 1, usage);
    return action(WindowFromText(args.Operands()[0]));
}

std::string TypeOrKey(const std::vector<std::string>& words, const std::string& usage,
                      void (*action)(HWND, const std::string&))
{
    Arguments args = Arguments::Parse(words, {});
    args.ExpectOperands(2, 2, usage);
    action(WindowFromText(args.Operands()[0]), args.Operands()[1]);
    return "";
}

std::string WaitGone(const std::vector<std::string>& words)
{
    Arguments args = Arguments::Parse(words, {{"--timeout"}, {}});
    args.ExpectOperands(1, 1, "wait-gone [--timeout MS] HWND");
    HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(ParseNumber(args.Operands()[0], "window handle")));
    WaitUntilGone(window, TimeoutOf(args));
    return "";
}

std::string WaitText(const std::vector<std::string>& words)
{
    Arguments args = Arguments::Parse(words, {{"--timeout"}, {}});
    args.ExpectOperands(2, 2, "wait-text [--timeout MS] HWND PATTERN");
    WaitForText(WindowFromText(args.Operands()[0]), args.Operands()[1], TimeoutOf(args));
    return "";
}

std::string DescribeButtons(const MessageBoxInfo& box)
{
    std::string text;
    for (const MessageBoxButton& button : box.buttons) {
        text += (text.empty() ? "" : " ") + ButtonIdName(button.id) + "=\"" + button.label + "\"";
    }
    return text;
}

std::string MsgBox(const std::vector<std::string>& words)
{
    Arguments args = Arguments::Parse(words, {{"--pid", "--timeout", "--print"}, {}});
    args.ExpectOperands(0, 0, "msgbox [--pid N] [--timeout MS] [--print all|window|caption|text|buttons]");
    MessageBoxInfo box = WaitForMessageBox(static_cast<DWORD>(args.Number("--pid", 0)), TimeoutOf(args));
    std::string field = args.Value("--print", "all");
    if (field == "window")
        return Line(WindowToText(box.window));
    if (field == "caption")
        return Line(box.caption);
    if (field == "text")
        return Line(box.text);
    if (field == "buttons")
        return Line(DescribeButtons(box));
    if (field != "all")
        throw UsageError("msgbox --print takes all, window, caption, text or buttons");
    return Line("window: " + WindowToText(box.window)) + Line("caption: " + box.caption) +
           Line("buttons: " + DescribeButtons(box)) + Line("text: " + box.text);
}

std::string MsgBoxPress(const std::vector<std::string>& words)
{
    Arguments args = Arguments::Parse(words, {{"--pid", "--window", "--timeout"}, {}});
    args.ExpectOperands(1, 1, "msgbox-press [--pid N | --window HWND] [--timeout MS] IDOK|IDYES|...|LABEL");
    MessageBoxInfo box = args.Has("--window")
                             ? ReadMessageBox(WindowFromText(args.Value("--window")))
                             : WaitForMessageBox(static_cast<DWORD>(args.Number("--pid", 0)), TimeoutOf(args));
    PressMessageBoxButton(box, args.Operands()[0], TimeoutOf(args));
    return "";
}

std::string Screenshot(const std::vector<std::string>& words)
{
    Arguments args = Arguments::Parse(words, {{"--window"}, {}});
    args.ExpectOperands(1, 1, "screenshot [--window HWND] FILE.png");
    SaveScreenshot(args.Operands()[0], args.Has("--window") ? WindowFromText(args.Value("--window")) : nullptr);
    return "";
}

} // namespace

std::string Driver::Start(const std::vector<std::string>& words)
{
    OptionSpec spec{{"--dir"}, {}, true};
    Arguments args = Arguments::Parse(words, spec);
    args.ExpectOperands(1, SIZE_MAX, "start [--dir DIR] PROGRAM [ARGS...]");
    Program program = StartProgram(args.Operands(), args.Value("--dir"));
    DWORD id = program.Id();
    started_.erase(id);
    started_.emplace(id, std::move(program));
    return Line(std::to_string(id));
}

std::string Driver::WaitExit(const std::vector<std::string>& words)
{
    Arguments args = Arguments::Parse(words, {{"--timeout"}, {}});
    args.ExpectOperands(1, 1, "wait-exit [--timeout MS] PID");
    DWORD id = static_cast<DWORD>(ParseNumber(args.Operands()[0], "process id"));
    auto found = started_.find(id);
    if (found != started_.end())
        return Line(std::to_string(found->second.WaitForExit(TimeoutOf(args))));
    return Line(std::to_string(Program::Open(id).WaitForExit(TimeoutOf(args))));
}

std::string Driver::Run(const std::vector<std::string>& words)
{
    if (words.empty())
        throw UsageError("no command; try: uidriver help");
    const std::string& command = words[0];
    std::vector<std::string> args(words.begin() + 1, words.end());
    printedUtf8_ = false;
    if (command == "start")
        return Start(args);
    if (command == "wait-exit")
        return WaitExit(args);
    if (command == "wait-window")
        return WaitWindow(args);
    if (command == "find-control")
        return FindControl(args);
    if (command == "list")
        return List(args);
    if (command == "describe")
        return OnWindow(args, "describe HWND", [](HWND w) { return Line(Describe(w)); });
    if (command == "text")
        return OnWindow(args, "text HWND", [](HWND w) { return Line(TextOf(w)); });
    if (command == "wide-text") {
        std::string text = OnWindow(args, "wide-text HWND", [](HWND w) { return Line(WideTextOf(w)); });
        printedUtf8_ = true;
        return text;
    }
    if (command == "click")
        return OnWindow(args, "click HWND", [](HWND w) { return Click(w), std::string(); });
    if (command == "close") {
        return OnWindow(args, "close HWND", [](HWND w) { return PressCloseBox(w), std::string(); });
    }
    if (command == "type")
        return TypeOrKey(args, "type HWND TEXT", TypeText);
    if (command == "key")
        return TypeOrKey(args, "key HWND KEY", PressKey);
    if (command == "wait-text")
        return WaitText(args);
    if (command == "wait-gone")
        return WaitGone(args);
    if (command == "msgbox")
        return MsgBox(args);
    if (command == "msgbox-press")
        return MsgBoxPress(args);
    if (command == "screenshot")
        return Screenshot(args);
    if (command == "help")
        return Help() + std::string(ControlCommandsHelp);
    if (auto output = RunControlCommand(words))
        return *output;
    throw UsageError("unknown command " + command + "; try: uidriver help");
}

const char* Driver::Help()
{
    return "usage: uidriver [--utf8] COMMAND [ARGS...]\n"
           "       uidriver [--utf8] script FILE\n"
           "commands (MS: milliseconds, default 10000; patterns: '*' for any run of characters):\n"
           "  start [--dir DIR] PROGRAM [ARGS...]      start, print the process id\n"
           "  wait-exit [--timeout MS] PID             wait for the end, print the exit code\n"
           "  wait-window [--class C] [--title T] [--pid N] [--hidden] [--timeout MS]\n"
           "                                           print the handle of a top-level window\n"
           "  find-control --parent HWND [--class C] [--text T] [--id N] [--index K] [--hidden]\n"
           "               [--timeout MS]              print the handle of a control inside it\n"
           "  list [--parent HWND] [--hidden]          one line per window: handle class id state \"text\"\n"
           "  describe HWND                            that line for one window\n"
           "  text HWND                                print the window's text\n"
           "  wide-text HWND                           print the window's text read as UTF-16, in UTF-8\n"
           "  wait-text [--timeout MS] HWND PATTERN    wait until the window's text matches\n"
           "  click HWND                               left click in its middle\n"
           "  type HWND TEXT                           type the text into it\n"
           "  key HWND KEY                             press RETURN, TAB, ESCAPE, F1, A...\n"
           "  close HWND                               as the title bar's close box\n"
           "  wait-gone [--timeout MS] HWND            wait until the window is destroyed\n"
           "  msgbox [--pid N] [--timeout MS] [--print all|window|caption|text|buttons]\n"
           "                                           wait for a message box and read it\n"
           "  msgbox-press [--pid N | --window HWND] [--timeout MS] BUTTON\n"
           "                                           press IDOK, IDYES... or a label; wait for it to close\n"
           "  screenshot [--window HWND] FILE.png      picture of the screen or of one window\n"
           "--utf8 prints texts in UTF-8 rather than the ANSI code page. Arguments and script files\n"
           "are UTF-8; programs see them in the ANSI code page.\n";
}

} // namespace uidriver
