// The progress window of the installation run: the phase, the file being
// copied and the overall progress, and a Cancel button. While the run goes
// on it cannot be closed; a close the user confirms makes the run stop at
// its next cancel check.
#pragma once

#include <cstdint>
#include <string>

#include "ButtonWin.h"
#include "InstallRules.h"
#include "LabelWin.h"
#include "NewGaugeWin.h"
#include "NewPathLabelWin.h"
#include "SetupChildFormWin.h"

class TInstallForm : public TSetupChildForm {
public:
    // `totalUnits`: the whole run's work (InstallUnits).
    TInstallForm(HWND background, uint64_t totalUnits);

    // The run has succeeded: from now on the window may close.
    bool Finished = false;
    // The user has confirmed leaving setup during the run.
    bool CancelRequested = false;

    // Each shown and painted at once.
    void SetStatus(const std::string& text);
    void SetFilename(const std::string& path);

    // Raises the silent abort when a cancel is confirmed, before or after
    // letting the waiting window messages run.
    void CheckCancel();

    // Progress in units of the run; it stays within the whole.
    void AdvanceGauge(uint64_t units);
    uint64_t GaugePosition() const { return Position_; }
    void SetGaugePosition(uint64_t units);

private:
    void PlaceOnBackground(HWND background);
    bool FormCloseQuery();
    void ShowGaugePosition();

    uint64_t TotalUnits_;
    TGaugeScale Scale_;
    uint64_t Position_ = 0;

public:
    TLabel StatusLabel;
    TNewPathLabel FilenameLabel;
    TNewGauge ProgressGauge;
    TButton CancelButton;
};
