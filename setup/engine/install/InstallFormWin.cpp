/*
 * Builds the progress window from a fixed design, centres it over the background window and keeps
 * its gauge within the run's total units. A close is refused until Finished is set. The first
 * close the user confirms only sets CancelRequested, and CheckCancel turns that into the silent
 * abort at the run's next check. Labels and the form are repainted through UpdateWindow at once,
 * so a change shows without waiting for the message loop.
 */
#include "InstallFormWin.h"

#include <algorithm>

#include "ExitQuestionWin.h"
#include "FaultHookWin.h"
#include "MessagePumpWin.h"
#include "Msgs.h"
#include "SilentAbort.h"

namespace {

constexpr int FormWidth = 313;
constexpr int FormHeight = 113;

TFormDesign InstallDesign()
{
    TFormDesign design;
    design.Name = "InstallForm";
    design.Caption = Msgs::InstallCaption;
    design.BorderStyle = TBorderStyle::Dialog;
    design.Placement = TFormPlacement::Designed;
    design.Bounds = {0, 0, FormWidth, FormHeight};
    design.Color = GetSysColor(COLOR_BTNFACE);
    return design;
}

TFont BoldFont(TFont font)
{
    font.Bold = true;
    return font;
}

void PaintNow(HWND window)
{
    UpdateWindow(window);
}

} // namespace

TInstallForm::TInstallForm(HWND background, uint64_t totalUnits)
    : TSetupChildForm(InstallDesign()), TotalUnits_(totalUnits), Scale_(totalUnits),
      StatusLabel(*this, "StatusLabel", 100, {8, 8, 297, 16}),
      FilenameLabel(*this, "FilenameLabel", 101, {8, 24, 297, 16}),
      ProgressGauge(*this, "ProgressGauge", {8, 50, 297, 21}),
      CancelButton(*this, "CancelButton", 102, {120, 81, 73, 23}, Msgs::CancelButton)
{
    OnCloseQuery = [this] { return FormCloseQuery(); };
    CancelButton.SetCancel(true);
    CancelButton.OnClick = [this](TComponent&) { Close(); };
    ProgressGauge.SetFont(BoldFont(Font()));
    ProgressGauge.SetMaxValue(Scale_.Maximum());
    PlaceOnBackground(background);
}

// Centred on the background window's client area, never off its top left.
void TInstallForm::PlaceOnBackground(HWND background)
{
    RECT client;
    GetClientRect(background, &client);
    POINT centre{client.right / 2, client.bottom / 2};
    ClientToScreen(background, &centre);
    // A background smaller than the form would put the form's corner at a negative position; the
    // max keeps it at 0.
    SetBounds({std::max(0L, centre.x - Width() / 2), std::max(0L, centre.y - Height() / 2), Width(), Height()});
}

bool TInstallForm::FormCloseQuery()
{
    if (Finished)
        return true;
    // The question is asked only while no cancel is pending. Returning false keeps the window open
    // either way, so the stop comes from CheckCancel and never from the close itself.
    if (!CancelRequested && ConfirmExitSetup())
        CancelRequested = true;
    return false;
}

void TInstallForm::SetStatus(const std::string& text)
{
    StatusLabel.SetCaption(text);
    PaintNow(StatusLabel.Handle());
}

void TInstallForm::SetFilename(const std::string& path)
{
    FilenameLabel.SetCaption(path);
    PaintNow(FilenameLabel.Handle());
}

void TInstallForm::CheckCancel()
{
    if (CancelRequested)
        throw ESilentAbort();
    ProcessMessages();
    // A cancel the test build plans here is one the user confirmed.
    if (FaultCancelCheck())
        CancelRequested = true;
    if (CancelRequested)
        throw ESilentAbort();
}

void TInstallForm::AdvanceGauge(uint64_t units)
{
    // Adds at most what is left: with a total of 100 and a position of 90, an advance of 30 adds
    // 10. Position_ never exceeds TotalUnits_, so the subtraction cannot wrap.
    SetGaugePosition(Position_ + std::min(units, TotalUnits_ - Position_));
}

void TInstallForm::SetGaugePosition(uint64_t units)
{
    Position_ = std::min(units, TotalUnits_);
    ShowGaugePosition();
}

void TInstallForm::ShowGaugePosition()
{
    // Scale_ turns run units into the gauge's own range, whose maximum the constructor set from
    // the same scale.
    ProgressGauge.SetProgress(Scale_.Position(Position_));
    PaintNow(Handle());
}
