// The full-screen background window: the gradient with the setup's title,
// and the step machine that leads from the wizard through the installation
// to the finished page and the end.
#pragma once

#include <memory>

#include "FormWin.h"
#include "InstallRunWin.h"
#include "PaletteWin.h"
#include "StepMachine.h"

class TWizardForm;

class TMainForm : public TForm, private TStepActions {
public:
    TMainForm();
    ~TMainForm() override;

    // Set once the window has agreed to close.
    bool Closing() const { return Closing_; }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void PaintClientBackground(HDC dc) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    void FormActivate();
    void FormKeyDown();
    void ShowAbout();
    void MinimizedChanged();
    void ShowChildForms(bool show);

    void BeginWizard() override;
    void FinishWizard() override;
    void BeginInstallation() override;
    void FinishInstallation() override;
    void BeginFinishedPage() override;
    void FinishFinishedPage() override;
    void CloseBackground() override;
    void LeaveAfterFailure() override;

    void NextStep();
    void RestoreApplication();
    void RunPrograms();

    TStepMachine Machine_;
    bool Closing_ = false;
    bool Minimized_ = false;
    bool RunningPrograms_ = false;
    std::unique_ptr<TPalette> Palette_;
    TWizardForm* Wizard_ = nullptr;
    std::unique_ptr<TInstallationRun> Run_;
};
