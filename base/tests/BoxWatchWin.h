// Shows a message box while a helper thread looks at it and presses one of
// its buttons, and a set of program windows to show boxes among.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

// What the helper thread saw while the box was up, before it pressed a button.
struct TBoxSeen {
    bool Found = false;
    std::string Caption;
    std::string Text;
    HICON Icon = nullptr;
    HWND Owner = nullptr;
    bool AboveStayOnTop = false;
    bool StayOnTopStillTopmost = false;
    bool AnyProgramWindowEnabled = false;
};

// Shows a box through `show` while a helper thread looks at it and presses
// `button`; returns what `show` returned. `stayOnTop`: a stay-on-top window
// of the program, whose place beside the box is looked at too.
int ShowAndAnswer(const std::function<int()>& show, int button, TBoxSeen& seen, HWND stayOnTop = nullptr);

// The program's windows: a main window with an edit that has the focus, a
// stay-on-top window, a window that is disabled already and a hidden one.
struct TBoxTestWindows {
    HWND Main;
    HWND Edit;
    HWND StayOnTop;
    HWND Disabled;
    HWND Hidden;
};
TBoxTestWindows CreateBoxTestWindows();
void DestroyBoxTestWindows(const TBoxTestWindows& windows);
// Makes the main window active with the focus in its edit.
void ActivateMainWindow(const TBoxTestWindows& windows);

// A test suite among these windows. They live for the whole suite, since
// Wine takes seconds to destroy a visible window when no window manager runs.
class TBoxTestWindowsSuite : public testing::Test {
protected:
    static void SetUpTestSuite() { Windows = CreateBoxTestWindows(); }
    static void TearDownTestSuite() { DestroyBoxTestWindows(Windows); }
    void SetUp() override { ActivateMainWindow(Windows); }

    static inline TBoxTestWindows Windows{};
};
