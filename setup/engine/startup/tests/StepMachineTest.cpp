/*
 * Checks TStepMachine, which moves setup through its steps one message at a time, and also checks
 * CloseQueryAnswer. Each Advance call reads the machine's current step, calls that step's
 * finishing hook and the next step's beginning hook on a TStepActions object, and moves the step
 * on. TRecordedActions stands in for those hooks and records their names, so each test can compare
 * the order of calls. Subclasses override single hooks to read the step during a call or to throw,
 * which shows what Advance does when a hook fails.
 */
#include "StepMachine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Appends each hook's name to Calls in call order, so a whole Advance shows up as one list. None
// of these hooks throws, and the failure tests rely on that for every hook they leave alone.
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
    void LeaveAfterFailure() override { Calls.push_back("LeaveAfterFailure"); }
};

TEST(StepMachine, EachMessageFinishesThenBegins)
{
    // The rows run in order on one machine, so each row's After must equal the next row's Before;
    // the ASSERT stops the loop once that chain breaks. The last row shows that ssClosing takes
    // further messages without calling anything.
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
    struct TCheck : TRecordedActions {
        TStepMachine* Machine = nullptr;
        std::vector<TSetupStep> Seen;
        // FinishWizard sees ssWizard and BeginInstallation sees ssInstalling, so the step changes
        // between the finishing hook and the beginning hook. The first Advance only begins the
        // wizard and adds nothing to Seen.
        void BeginInstallation() override { Seen.push_back(Machine->Step()); }
        void FinishWizard() override { Seen.push_back(Machine->Step()); }
    } actions;
    TStepMachine machine;
    actions.Machine = &machine;
    machine.Advance(actions);
    machine.Advance(actions);
    EXPECT_EQ(actions.Seen, (std::vector<TSetupStep>{ssWizard, ssInstalling}));
}

// Whichever step raises, setup leaves instead of staying in a step that no
// window can end; the next message does nothing.
TEST(StepMachine, AStepThatRaisesLeavesSetup)
{
    // Records the call before throwing, so Calls shows how far Advance got before the failure.
    // CloseBackground and LeaveAfterFailure do not go through Record and never throw here.
    struct TFailing : TRecordedActions {
        std::string FailingCall;
        void Record(const std::string& call)
        {
            Calls.push_back(call);
            if (call == FailingCall)
                throw std::runtime_error(call);
        }
        void BeginWizard() override { Record("BeginWizard"); }
        void FinishWizard() override { Record("FinishWizard"); }
        void BeginInstallation() override { Record("BeginInstallation"); }
        void FinishInstallation() override { Record("FinishInstallation"); }
        void BeginFinishedPage() override { Record("BeginFinishedPage"); }
        void FinishFinishedPage() override { Record("FinishFinishedPage"); }
    };
    const struct {
        std::string FailingCall;
        // The number of messages needed to reach the step whose hook fails. For example,
        // FinishInstallation needs 2 (ssBeforeWizard to ssWizard to ssInstalling), and the third
        // message then finishes the installation. A failing Begin hook runs on the same message as
        // the previous step's Finish, so both appear before LeaveAfterFailure.
        int MessagesBefore;
        std::vector<std::string> Calls;
    } rows[] = {
        {"BeginWizard", 0, {"BeginWizard", "LeaveAfterFailure"}},
        {"FinishWizard", 1, {"FinishWizard", "LeaveAfterFailure"}},
        {"BeginInstallation", 1, {"FinishWizard", "BeginInstallation", "LeaveAfterFailure"}},
        {"FinishInstallation", 2, {"FinishInstallation", "LeaveAfterFailure"}},
        {"BeginFinishedPage", 2, {"FinishInstallation", "BeginFinishedPage", "LeaveAfterFailure"}},
        {"FinishFinishedPage", 3, {"FinishFinishedPage", "LeaveAfterFailure"}},
    };
    for (const auto& row : rows) {
        TStepMachine machine;
        TFailing actions;
        actions.FailingCall = row.FailingCall;
        for (int i = 0; i < row.MessagesBefore; ++i)
            machine.Advance(actions);
        // Clearing here keeps only the calls of the message that fails.
        actions.Calls.clear();
        machine.Advance(actions);
        EXPECT_EQ(actions.Calls, row.Calls) << row.FailingCall;
        EXPECT_EQ(machine.Step(), ssClosing) << row.FailingCall;
        actions.Calls.clear();
        // After the failure the machine is in ssClosing, which the first test shows calls nothing
        // on a message.
        machine.Advance(actions);
        EXPECT_TRUE(actions.Calls.empty()) << row.FailingCall;
    }
}

// Closing that raises has nowhere to leave to: the error goes on to the
// window's own guard.
TEST(StepMachine, ClosingThatRaisesIsPassedOn)
{
    struct TFailingClose : TRecordedActions {
        void CloseBackground() override { throw std::runtime_error("close"); }
    } actions;
    TStepMachine machine;
    // Three messages bring the machine to ssFinishedPage. The fourth finishes that page and then
    // closes the background, which is where this hook throws.
    for (int i = 0; i < 3; ++i)
        machine.Advance(actions);
    EXPECT_THROW(machine.Advance(actions), std::runtime_error);
    EXPECT_EQ(machine.Step(), ssClosing);
}

// With the second argument true, every step gives Refuse whatever the third argument is. With it
// false, only ssInstalling looks at the third argument, choosing between AskProgressWindow and
// Refuse.
TEST(StepMachine, ClosingRules)
{
    using A = TCloseAnswer;
    EXPECT_EQ(CloseQueryAnswer(ssBeforeWizard, false, false), A::AskExitQuestion);
    EXPECT_EQ(CloseQueryAnswer(ssWizard, false, false), A::AskExitQuestion);
    EXPECT_EQ(CloseQueryAnswer(ssInstalling, false, true), A::AskProgressWindow);
    EXPECT_EQ(CloseQueryAnswer(ssInstalling, false, false), A::Refuse);
    EXPECT_EQ(CloseQueryAnswer(ssFinishedPage, false, false), A::Close);
    EXPECT_EQ(CloseQueryAnswer(ssClosing, false, false), A::Close);
    for (TSetupStep step : {ssBeforeWizard, ssWizard, ssInstalling, ssFinishedPage, ssClosing})
        EXPECT_EQ(CloseQueryAnswer(step, true, true), A::Refuse) << step;
}

} // namespace
