// While one lives, a drive without a disk or a failing device makes the
// call fail instead of asking the user (the system's critical-error box).
// Header only: the programs with and without a run time share it.
#pragma once

#include <windows.h>

class TCriticalErrorBoxesOff {
public:
    TCriticalErrorBoxesOff() : Previous_(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~TCriticalErrorBoxesOff() { SetErrorMode(Previous_); }
    TCriticalErrorBoxesOff(const TCriticalErrorBoxesOff&) = delete;
    TCriticalErrorBoxesOff& operator=(const TCriticalErrorBoxesOff&) = delete;

private:
    UINT Previous_;
};
