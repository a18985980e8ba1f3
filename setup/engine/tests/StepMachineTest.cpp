/*
 * Tests TStepMachine by handing each Advance a recorder of action calls and checking the calls
 * made and the step left afterwards, then checks CloseQueryAnswer's answer for each step. The
 * steps run in a fixed line from ssBeforeWizard to ssClosing, where a further Advance calls
 * nothing and stays put.
 */
#include "StepMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs each action's name in call order, so a test compares one Advance's whole sequence at once.
class TRecordedActions : public TStepActions {
public:
    std::vector<std::string> Calls;
    void BeginWizard() override { Calls.push_back("BeginWizard"); }
    void FinishWizard() override { Calls.push_back("FinishWizard"); }
    void BeginInstallation() override { Calls.push_back("BeginInstallation"); }
    void FinishInstallation() override { Calls.push_back("FinishInstallation"); }
    void BeginFinishedPage() override { Calls.push_back("BeginFinishedPage"); }
    void FinishFinishedPage() override { Calls.push_back("FinishFinishedPage"); }
    void CloseBackground() override { Calls.push_back("CloseBackground"); }
};

TEST(StepMachine, EachMessageFinishesThenBegins)
{
    // One Advance per row; each row's After is the next row's Before, which the ASSERT on the
    // machine's step enforces before the row is used.
    const struct {
        TSetupStep Before;
        std::vector<std::string> Calls;
        TSetupStep After;
    } rows[] = {
        {ssBeforeWizard, {"BeginWizard"}, ssWizard},
        {ssWizard, {"FinishWizard", "BeginInstallation"}, ssInstalling},
        {ssInstalling, {"FinishInstallation", "BeginFinishedPage"}, ssFinishedPage},
        {ssFinishedPage, {"FinishFinishedPage", "CloseBackground"}, ssClosing},
        {ssClosing, {}, ssClosing},
    };
    TStepMachine machine;
    for (const auto& row : rows) {
        ASSERT_EQ(machine.Step(), row.Before);
        // A fresh recorder per row, so Calls holds only this Advance's calls.
        TRecordedActions actions;
        machine.Advance(actions);
        EXPECT_EQ(actions.Calls, row.Calls) << row.Before;
        EXPECT_EQ(machine.Step(), row.After);
    }
}

// The step is already the new one while the new step begins: the
// installation run may post the next message before it returns.
TEST(StepMachine, StepIsNewWhileBeginning)
{
    // Only these two actions are overridden; they record the machine's step as seen from inside
    // the call.
    struct TCheck : TRecordedActions {
        TStepMachine* Machine = nullptr;
        std::vector<TSetupStep> Seen;
        void BeginInstallation() override { Seen.push_back(Machine->Step()); }
        void FinishWizard() override { Seen.push_back(Machine->Step()); }
    } actions;
    TStepMachine machine;
    actions.Machine = &machine;
    // The first Advance only begins the wizard; the second yields Seen {ssWizard, ssInstalling},
    // so the step changes after FinishWizard and before BeginInstallation.
    machine.Advance(actions);
    machine.Advance(actions);
    EXPECT_EQ(actions.Seen, (std::vector<TSetupStep>{ssWizard, ssInstalling}));
}

TEST(StepMachine, ClosingRules)
{
    using A = TCloseAnswer;
    EXPECT_EQ(CloseQueryAnswer(ssBeforeWizard, false, false), A::AskExitQuestion);
    EXPECT_EQ(CloseQueryAnswer(ssWizard, false, false), A::AskExitQuestion);
    EXPECT_EQ(CloseQueryAnswer(ssInstalling, false, true), A::AskProgressWindow);
    // While installing, the third argument alone decides: true asks for the progress window, false
    // refuses.
    EXPECT_EQ(CloseQueryAnswer(ssInstalling, false, false), A::Refuse);
    EXPECT_EQ(CloseQueryAnswer(ssFinishedPage, false, false), A::Close);
    EXPECT_EQ(CloseQueryAnswer(ssClosing, false, false), A::Close);
    // With both flags true every step refuses, overriding the per-step answers above.
    for (TSetupStep step : {ssBeforeWizard, ssWizard, ssInstalling, ssFinishedPage, ssClosing})
        EXPECT_EQ(CloseQueryAnswer(step, true, true), A::Refuse) << step;
}

} // namespace
