/*
 * Finds, reads and answers another program's message boxes. A window counts as one only when its
 * class matches the dialog class and it has a Static child with the message text id.
 * ReadMessageBox collects the caption, the text and each Button child with its id and label.
 * WaitForMessageBox polls the process's dialogs until one qualifies, then reads it.
 * PressMessageBoxButton picks a button by id name or label, presses it with one BM_CLICK sent with
 * a timeout, and waits for the box window to go.
 */
#include "MessageBoxDriverWin.h"

#include "Poll.h"
#include "TextCodecWin.h"
#include "TextPattern.h"
#include "UiError.h"
#include "WindowFinderWin.h"
#include "WindowInfoWin.h"

namespace uidriver {

namespace {

// Matched through MatchesClassName, so the comparison ignores ASCII case.
const char kDialogClass[] = "#32770";
const int kTextId = 0xFFFF;

// Both ButtonIdFromName and ButtonIdName scan this table in order and stop at the first entry that
// matches.
const struct {
    int id;
    const char* name;
} kButtonNames[] = {
    {IDOK, "IDOK"},
    {IDCANCEL, "IDCANCEL"},
    {IDABORT, "IDABORT"},
    {IDRETRY, "IDRETRY"},
    {IDIGNORE, "IDIGNORE"},
    {IDYES, "IDYES"},
    {IDNO, "IDNO"},
    {IDCLOSE, "IDCLOSE"},
    {IDHELP, "IDHELP"},
    {IDTRYAGAIN, "IDTRYAGAIN"},
    {IDCONTINUE, "IDCONTINUE"},
};

// Hidden controls are included here, unlike in the button search of ReadMessageBox, so a box whose
// text control is hidden is still recognised; the first control found is used, or nullptr when
// there is none.
HWND TextControlOf(HWND window)
{
    ControlQuery query;
    query.className = "Static";
    query.id = kTextId;
    query.includeHidden = true;
    std::vector<HWND> found = FindControls(window, query);
    return found.empty() ? nullptr : found.front();
}

// One message that the box's own thread handles whole. A click posted as
// separate button-down and button-up messages is lost when another program
// takes the focus between them (a folder window opening while the box is
// up), and the box then never closes.
void PressAtOnce(HWND button, std::chrono::milliseconds timeout)
{
    // The same reachability rule as the other actions: a hidden or disabled button is refused
    // before anything is sent.
    if (!IsUsable(button))
        throw UiError("cannot press " + Describe(button) + ": it is hidden or disabled");
    DWORD_PTR result = 0;
    // The send returns once the box's thread has handled the click or the timeout ran out; with
    // SMTO_ABORTIFHUNG it gives up at once on a hung thread, and any zero return is reported with
    // the system error text.
    if (!SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, static_cast<UINT>(timeout.count()), &result))
        throw UiError(SystemErrorText("button " + WindowToText(button) + " did not take the press"));
}

} // namespace

bool IsMessageBox(HWND window)
{
    // Both tests are needed: an ordinary dialog without the text control is not a message box.
    return MatchesClassName(kDialogClass, ClassNameOf(window)) && TextControlOf(window) != nullptr;
}

MessageBoxInfo ReadMessageBox(HWND window)
{
    HWND text = TextControlOf(window);
    if (!text)
        throw UiError(Describe(window) + " is not a message box");
    // The caption is the box window's own text and the message is the static control's text; the
    // buttons are filled in below.
    MessageBoxInfo box{window, TextOf(window), TextOf(text), {}};
    ControlQuery buttons;
    buttons.className = "Button";
    // Buttons keep the order FindControls returns, which decides which one a label shared by two
    // buttons presses.
    for (HWND button : FindControls(window, buttons)) {
        box.buttons.push_back({button, ControlIdOf(button), TextOf(button)});
    }
    return box;
}

MessageBoxInfo WaitForMessageBox(DWORD process, std::chrono::milliseconds timeout)
{
    WindowQuery query;
    query.className = kDialogClass;
    query.process = process;
    HWND found = nullptr;
    // Each poll lists the dialogs anew and takes the first that qualifies; with process 0 the
    // query is not narrowed to one process.
    bool appeared = PollUntil(timeout, [&] {
        for (HWND dialog : FindWindows(query)) {
            if (IsMessageBox(dialog)) {
                found = dialog;
                return true;
            }
        }
        return false;
    });
    // The process number is named in the error only when one was asked for.
    if (!appeared) {
        throw UiError("timed out after " + std::to_string(timeout.count()) + " ms waiting for a message box" +
                      (process ? " of process " + std::to_string(process) : std::string()));
    }
    // The box is read once more after the poll, so the buttons are those present at that moment.
    return ReadMessageBox(found);
}

int ButtonIdFromName(const std::string& name)
{
    for (const auto& button : kButtonNames) {
        if (name == button.name)
            return button.id;
    }
    // Labels such as "Yes" are not id names and give -1, so they are matched by label alone.
    return -1;
}

std::string ButtonIdName(int id)
{
    for (const auto& button : kButtonNames) {
        if (id == button.id)
            return button.name;
    }
    // An id outside the table comes back as its decimal number, for example 42 as "42".
    return std::to_string(id);
}

void PressMessageBoxButton(const MessageBoxInfo& box, const std::string& button, std::chrono::milliseconds timeout)
{
    int id = ButtonIdFromName(button);
    // An id name matches by control id, any other word by label, with or without its mnemonic
    // marks; the first button in box.buttons that matches is pressed.
    for (const MessageBoxButton& candidate : box.buttons) {
        if (candidate.id == id || MatchesButtonLabel(button, candidate.label)) {
            PressAtOnce(candidate.window, timeout);
            // The same timeout bounds the press and the wait, so the whole call can take up to
            // twice the timeout.
            WaitUntilGone(box.window, timeout);
            return;
        }
    }
    // The error lists every label in quotes, for example ` "OK" "Cancel"`, so the caller can see
    // what to ask for.
    std::string labels;
    for (const MessageBoxButton& candidate : box.buttons)
        labels += " \"" + candidate.label + "\"";
    throw UiError("message box " + WindowToText(box.window) + " has no button " + button + "; it has" + labels);
}

} // namespace uidriver
