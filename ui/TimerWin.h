#pragma once
// A timer that raises OnTimer every Interval milliseconds while it is
// enabled, on the user-interface thread (from whichever message loop is
// running, modal ones and message boxes included). An interval of 0 pauses it.

#include <windows.h>

#include "ControlWin.h"

class TTimer : public TComponent {
public:
    TTimer(std::string name, UINT interval, bool enabled);
    ~TTimer() override;

    TNotifyEvent OnTimer;

    bool Enabled() const { return Enabled_; }
    // Switching on a timer that is already on changes nothing.
    void SetEnabled(bool enabled);
    UINT Interval() const { return Interval_; }
    void SetInterval(UINT interval);

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
    void Update();

    UINT Interval_;
    bool Enabled_;
    UINT_PTR Id_ = 0;
};
