// The installation run as the background window drives it in its
// installation step: it shows its progress window, does the work, and on
// success posts WM_SETUPSTEP to the background window; on failure it rolls
// back and ends the program.
#pragma once

#include <windows.h>

#include <memory>

class TInstallationRun {
public:
    virtual ~TInstallationRun() = default;
    virtual void Start(HWND background) = 0;
    virtual bool HasProgressWindow() const = 0;
    // The user asked to close setup while the run goes on: the progress
    // window asks, and a confirmed cancel rolls back.
    virtual void RequestClose() = 0;
    // The run is over: its window goes.
    virtual void FreeProgressWindow() = 0;
};

std::unique_ptr<TInstallationRun> CreateInstallationRun();
