/*
 * Finds top-level windows and controls that fit a query, and waits, with a time limit, for a
 * window, a control, a text or a window closing. FindWindows and FindControls walk TopLevelWindows
 * or ChildWindows and keep, in that order, each handle that Matches accepts. The Wait functions
 * repeat a find or a check through PollUntil. When it reports failure, they throw UiError built
 * from TimedOut and DescribeQuery, so the message says what was awaited. Matching tests
 * visibility, process or id, and class before the title or text, because reading text sends a
 * message to the owning program.
 */
#include "WindowFinderWin.h"

#include "Poll.h"
#include "TextPattern.h"
#include "UiError.h"
#include "WindowInfoWin.h"
#include "WindowListWin.h"

namespace uidriver {

namespace {

// The text is asked for last, and only when it matters: asking costs a
// message to the owning program. A window that does not answer (closed while
// we looked, or its program busy, as Wine's shell windows are under load) is
// passed over this time: a wait asks again at its next look.
bool TextMatches(HWND window, const std::string& pattern)
{
    // A lone star accepts any text, so the text is never read. A window whose program does not
    // answer can therefore still match a query that does not care about its title.
    if (pattern == "*")
        return true;
    try {
        return MatchesPattern(pattern, TextOf(window));
    } catch (const UiError&) {
        // A UiError from TextOf (the send failed or was not answered in time) counts as no match
        // for this look only.
        return false;
    }
}

// && stops at the first failing test, so TextMatches runs only for windows that passed the cheap
// local checks. Example: with process 1234 asked for, a window of process 99 is dropped before its
// class or title is read.
bool Matches(HWND window, const WindowQuery& query)
{
    return (query.includeHidden || IsWindowVisible(window)) &&
           (query.process == 0 || ProcessOf(window) == query.process) &&
           MatchesClassName(query.className, ClassNameOf(window)) && TextMatches(window, query.title);
}

// Same order as for windows. An unset id accepts any id, while a set id, even 0, must equal the
// control's id exactly.
bool Matches(HWND window, const ControlQuery& query)
{
    return (query.includeHidden || IsWindowVisible(window)) && (!query.id || ControlIdOf(window) == *query.id) &&
           MatchesClassName(query.className, ClassNameOf(window)) && TextMatches(window, query.text);
}

// Example: class "*", title "X" and process 0 give: a window with class "*" and title "X". A
// nonzero process appends " of process N".
std::string DescribeQuery(const WindowQuery& query)
{
    std::string text = "a window with class \"" + query.className + "\" and title \"" + query.title + "\"";
    if (query.process)
        text += " of process " + std::to_string(query.process);
    return text;
}

// The index comes first, so the message says which of several matches was awaited.
std::string DescribeQuery(HWND parent, const ControlQuery& query)
{
    std::string text = "control #" + std::to_string(query.index) + " with class \"" + query.className +
                       "\" and text \"" + query.text + "\"";
    if (query.id)
        text += " and id " + std::to_string(*query.id);
    return text + " in " + WindowToText(parent);
}

// Example: 200 ms gives "timed out after 200 ms waiting for " followed by what.
std::string TimedOut(std::chrono::milliseconds timeout, const std::string& what)
{
    return "timed out after " + std::to_string(timeout.count()) + " ms waiting for " + what;
}

} // namespace

std::vector<HWND> FindWindows(const WindowQuery& query)
{
    std::vector<HWND> found;
    for (HWND window : TopLevelWindows()) {
        if (Matches(window, query))
            found.push_back(window);
    }
    return found;
}

std::vector<HWND> FindControls(HWND parent, const ControlQuery& query)
{
    std::vector<HWND> found;
    for (HWND window : ChildWindows(parent)) {
        if (Matches(window, query))
            found.push_back(window);
    }
    return found;
}

// Each look keeps only the first match, so when several windows fit, the one TopLevelWindows lists
// first wins. found holds the last look's result, which is the match once PollUntil reports
// success.
HWND WaitForWindow(const WindowQuery& query, std::chrono::milliseconds timeout)
{
    HWND found = nullptr;
    bool appeared = PollUntil(timeout, [&] {
        std::vector<HWND> windows = FindWindows(query);
        found = windows.empty() ? nullptr : windows.front();
        return found != nullptr;
    });
    if (!appeared)
        throw UiError(TimedOut(timeout, DescribeQuery(query)));
    return found;
}

// index counts matches in FindControls order. With index 1 and three matches, controls[1], the
// second, is taken. With only one match, that look fails and polling goes on.
HWND WaitForControl(HWND parent, const ControlQuery& query, std::chrono::milliseconds timeout)
{
    HWND found = nullptr;
    bool appeared = PollUntil(timeout, [&] {
        // Each look first checks that parent still exists and throws UiError naming it if not,
        // rather than reporting a missing control.
        if (!IsWindow(parent))
            throw UiError("window " + WindowToText(parent) + " is gone");
        std::vector<HWND> controls = FindControls(parent, query);
        found = controls.size() > query.index ? controls[query.index] : nullptr;
        return found != nullptr;
    });
    if (!appeared)
        throw UiError(TimedOut(timeout, DescribeQuery(parent, query)));
    return found;
}

void WaitForText(HWND window, const std::string& pattern, std::chrono::milliseconds timeout)
{
    std::string text;
    bool matched = PollUntil(timeout, [&] {
        // text keeps what the last look read, so the timeout message shows the window's text as it
        // last stood.
        text = TextOf(window);
        return MatchesPattern(pattern, text);
    });
    if (!matched) {
        throw UiError(TimedOut(timeout, "the text of " + WindowToText(window) + " to be \"" + pattern + "\"; it is \"" +
                                            text + "\""));
    }
}

void WaitUntilGone(HWND window, std::chrono::milliseconds timeout)
{
    // Succeeds as soon as IsWindow reports the handle invalid.
    if (!PollUntil(timeout, [&] { return !IsWindow(window); })) {
        throw UiError(TimedOut(timeout, "window " + WindowToText(window) + " to close"));
    }
}

} // namespace uidriver
