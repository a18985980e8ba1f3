// Finding top-level windows and the controls inside them.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace uidriver {

// Patterns match whole texts, '*' standing for any run (TextPattern.h).
struct WindowQuery {
    std::string className = "*";
    std::string title = "*";
    DWORD process = 0; // 0: any process
    bool includeHidden = false;
};

struct ControlQuery {
    std::string className = "*";
    std::string text = "*";
    std::optional<int> id;
    std::size_t index = 0; // which of several matches, in window order
    bool includeHidden = false;
};

// Top-level windows, topmost first.
std::vector<HWND> FindWindows(const WindowQuery& query);
// Every window inside parent, at any depth, in the order they were created.
std::vector<HWND> FindControls(HWND parent, const ControlQuery& query);

// Wait until a match exists; throw UiError saying what was awaited if none
// appears within timeout.
HWND WaitForWindow(const WindowQuery& query, std::chrono::milliseconds timeout);
HWND WaitForControl(HWND parent, const ControlQuery& query, std::chrono::milliseconds timeout);
// Waits until the window's text matches pattern; throws UiError naming the
// last text seen if it does not within timeout.
void WaitForText(HWND window, const std::string& pattern, std::chrono::milliseconds timeout);
// Throws UiError if window still exists after timeout.
void WaitUntilGone(HWND window, std::chrono::milliseconds timeout);

} // namespace uidriver
