// While a message box or another system dialog is up, the program's other
// windows take no input and none of them may cover it; both are undone when
// it goes.
#pragma once

#include <windows.h>

#include <vector>

// Disables every enabled top-level window of this thread but `owner` and
// moves every visible stay-on-top one out of the topmost band. Afterwards
// (also after a failure) the stay-on-top windows are topmost again, the
// disabled ones enabled and the focus is given back where it was.
//
// The dialog's owner is left to the dialog, which disables it too but
// enables it again just before it goes: a still disabled owner would let the
// system hand the activation to another program's window.
class TProgramWindowsAside {
public:
    explicit TProgramWindowsAside(HWND owner);
    ~TProgramWindowsAside();
    TProgramWindowsAside(const TProgramWindowsAside&) = delete;
    TProgramWindowsAside& operator=(const TProgramWindowsAside&) = delete;

private:
    HWND Focus;
    std::vector<HWND> Disabled;
    std::vector<HWND> WereTopmost;
};
