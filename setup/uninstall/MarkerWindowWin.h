// The hidden window that marks a running uninstaller of one log, so that a
// second uninstaller of the same log steps aside.
#pragma once

#include <windows.h>

#include <string>

// Brings the uninstaller that shows `title` to the foreground; false when
// there is none.
bool ActivateOtherInstance(const std::string& title);

// A "STATIC" window without style, size or parent, titled `title`, while
// the object lives.
class TMarkerWindow {
public:
    explicit TMarkerWindow(const std::string& title);
    ~TMarkerWindow();
    TMarkerWindow(const TMarkerWindow&) = delete;
    TMarkerWindow& operator=(const TMarkerWindow&) = delete;

private:
    HWND Window;
};
