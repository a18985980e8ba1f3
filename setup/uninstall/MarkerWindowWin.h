// The hidden window that marks a running uninstaller of one log, so that a
// second uninstaller of the same log, which the instance lock keeps out, can
// bring the first one's questions to the front.
#pragma once

#include <windows.h>

#include <string>

// Brings the uninstaller that shows `title` to the foreground; false when
// there is none. Any program may show that title: it decides nothing.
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
