// What the driver reads about a window of another process.
#pragma once

#include <windows.h>

#include <string>

namespace uidriver {

// Reads a handle as printed by the driver; throws UiError if no such window.
HWND WindowFromText(const std::string& text);
std::string WindowToText(HWND window);

std::string ClassNameOf(HWND window);
// The window's text (caption of a button, contents of an edit...), as ANSI
// bytes. Asked with WM_GETTEXT, so it works across processes; throws UiError
// if the owning program does not answer within 5 s.
std::string TextOf(HWND window);
// The text as the window holds it in UTF-16, written in UTF-8: what the
// user sees whatever the code page, also where the ANSI code page cannot
// hold it.
std::string WideTextOf(HWND window);
int ControlIdOf(HWND window);
DWORD ProcessOf(HWND window);
// Visible, and neither it nor any window it sits in is disabled: what a user
// could click or type into.
bool IsUsable(HWND window);
// One line: handle, class, id, visible/hidden, enabled/disabled, "text".
std::string Describe(HWND window);

} // namespace uidriver
