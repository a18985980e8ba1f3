/*
 * Moves setup through its steps one message at a time, and decides whether a close request is
 * allowed at the current step. Advance wraps AdvanceStep so that a failure in any step action ends
 * setup through LeaveAfterFailure only once.
 */
#include "StepMachine.h"

void TStepMachine::Advance(TStepActions& actions)
{
    try {
        AdvanceStep(actions);
    } catch (...) {
        // A failure while already closing, including one from CloseBackground, propagates instead
        // of leaving a second time.
        if (Step_ == ssClosing)
            throw;
        Step_ = ssClosing;
        actions.LeaveAfterFailure();
    }
}

void TStepMachine::AdvanceStep(TStepActions& actions)
{
    switch (Step_) {
    case ssBeforeWizard:
        Step_ = ssWizard;
        actions.BeginWizard();
        break;
    case ssWizard:
        actions.FinishWizard();
        Step_ = ssInstalling;
        actions.BeginInstallation();
        break;
    case ssInstalling:
        actions.FinishInstallation();
        Step_ = ssFinishedPage;
        actions.BeginFinishedPage();
        break;
    case ssFinishedPage:
        actions.FinishFinishedPage();
        Step_ = ssClosing;
        actions.CloseBackground();
        break;
    case ssClosing:
        break;
    }
}

// Running programs refuse before the step is looked at; the finished page and closing allow the
// close.
TCloseAnswer CloseQueryAnswer(TSetupStep step, bool runningPrograms, bool progressWindowPresent)
{
    if (runningPrograms)
        return TCloseAnswer::Refuse;
    switch (step) {
    case ssBeforeWizard:
    case ssWizard:
        return TCloseAnswer::AskExitQuestion;
    case ssInstalling:
        return progressWindowPresent ? TCloseAnswer::AskProgressWindow : TCloseAnswer::Refuse;
    default:
        return TCloseAnswer::Close;
    }
}
