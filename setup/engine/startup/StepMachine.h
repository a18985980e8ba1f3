// The background window's steps: wizard, installation, finished page, close.
// Each step message first finishes the current step, then begins the next.
#pragma once

class TStepActions {
public:
    virtual ~TStepActions() = default;
    virtual void BeginWizard() = 0;
    // Takes the folder, group and no-icons choice from the wizard.
    virtual void FinishWizard() = 0;
    virtual void BeginInstallation() = 0;
    // Frees the progress window and runs the programs of the run entries.
    virtual void FinishInstallation() = 0;
    // Shows the info-after or finished page.
    virtual void BeginFinishedPage() = 0;
    // Takes the restart choice, or opens the readme.
    virtual void FinishFinishedPage() = 0;
    virtual void CloseBackground() = 0;
    // Reports the error being handled and ends setup.
    virtual void LeaveAfterFailure() = 0;
};

enum TSetupStep { ssBeforeWizard, ssWizard, ssInstalling, ssFinishedPage, ssClosing };

class TStepMachine {
public:
    TSetupStep Step() const { return Step_; }
    // One step message. Nothing happens once closing has begun. When a step
    // raises, setup leaves through LeaveAfterFailure: the step can be neither
    // finished nor begun again, and its window may be gone already.
    void Advance(TStepActions& actions);

private:
    void AdvanceStep(TStepActions& actions);

    TSetupStep Step_ = ssBeforeWizard;
};

enum class TCloseAnswer {
    Refuse,
    // Refuse, and ask the progress window to close instead: it asks the user.
    AskProgressWindow,
    AskExitQuestion,
    Close,
};

TCloseAnswer CloseQueryAnswer(TSetupStep step, bool runningPrograms, bool progressWindowPresent);
