#include "SetupSessionWin.h"

#include <chrono>
#include <memory>
#include <stdexcept>

#include "ControlCommandsWin.h"
#include "InputWin.h"
#include "MessageBoxDriverWin.h"
#include "Msgs.h"
#include "Poll.h"
#include "ProcessWin.h"
#include "SweepHold.h"
#include "UiError.h"
#include "WindowFinderWin.h"
#include "WindowInfoWin.h"

namespace {

using namespace std::chrono_literals;
using uidriver::ControlQuery;
using uidriver::WindowQuery;

constexpr auto PageTimeout = 30s;
// A run of the sweep package takes seconds; one that has not ended in this
// time hangs.
constexpr auto RunTimeout = 120s;
const char* const DiskPromptCaption = "安装程序需要另一张磁盘";
// The readme check box of the finished page.
constexpr int ShowReadmeId = 141;

struct THandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using TOwnedHandle = std::unique_ptr<void, THandleCloser>;

TOwnedHandle Owned(HANDLE handle)
{
    return TOwnedHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

void SetVariable(const char* name, const std::string& value)
{
    SetEnvironmentVariableA(name, value.empty() ? nullptr : value.c_str());
}

// A window's text as the system keeps it: no message is sent, so a run
// that is busy, or held, does not keep the driver waiting.
std::string StoredTextOf(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The visible top-level form of setup with this caption, if any.
HWND FormOf(DWORD process, const std::string& caption)
{
    WindowQuery query;
    query.className = "LexForm";
    query.process = process;
    for (HWND form : uidriver::FindWindows(query)) {
        if (StoredTextOf(form) == caption)
            return form;
    }
    return nullptr;
}

// The button with this label, found without asking the busy program.
HWND StoredButtonOf(HWND form, const std::string& label)
{
    ControlQuery query;
    query.className = "Button";
    for (HWND button : uidriver::FindControls(form, query)) {
        if (StoredTextOf(button) == label)
            return button;
    }
    throw std::runtime_error("no button " + label + " in " + StoredTextOf(form));
}

HWND WaitForPage(DWORD process, const std::string& caption)
{
    WindowQuery query;
    query.className = "LexForm";
    query.title = caption;
    query.process = process;
    return uidriver::WaitForWindow(query, PageTimeout);
}

void PressButton(HWND form, const std::string& label)
{
    ControlQuery query;
    query.className = "Button";
    query.text = label;
    uidriver::Click(uidriver::WaitForControl(form, query, PageTimeout));
}

// The wizard with its switches: welcome, folder, group, ready.
void WalkWizard(DWORD process)
{
    PressButton(WaitForPage(process, Msgs::WelcomeCaption), Msgs::NextButton);
    PressButton(WaitForPage(process, Msgs::SelectDirCaption), Msgs::NextButton);
    PressButton(WaitForPage(process, Msgs::SelectGroupCaption), Msgs::NextButton);
    PressButton(WaitForPage(process, Msgs::ReadyCaption), Msgs::InstallButton);
}

HWND MessageBoxOf(DWORD process)
{
    WindowQuery query;
    query.className = "#32770";
    query.process = process;
    for (HWND window : uidriver::FindWindows(query)) {
        if (uidriver::IsMessageBox(window))
            return window;
    }
    return nullptr;
}

bool OnlyOkButton(const uidriver::MessageBoxInfo& box)
{
    return box.buttons.size() == 1 && box.buttons.front().id == IDOK;
}

void AnswerBox(HWND window, const TSetupRun& run, TRunOutcome& outcome)
{
    const uidriver::MessageBoxInfo box = uidriver::ReadMessageBox(window);
    const TBoxKind kind = ClassifyBox(box.caption, box.text, OnlyOkButton(box));
    outcome.Boxes.push_back(std::string(BoxKindName(kind)) + " [" + box.caption + "] " + box.text);
    if (kind == TBoxKind::RollbackError)
        outcome.RollbackErrorShown = true;
    const int button = AnswerFor(kind, run.Answers);
    if (button == 0)
        throw std::runtime_error("a box the sweep does not expect: [" + box.caption + "] " + box.text);
    uidriver::PressMessageBoxButton(box, uidriver::ButtonIdName(button), PageTimeout);
}

// Cancel, then the exit question follows as a box; the prompt stays open
// until it is answered, so this waits only for the question (or for the
// prompt to go), never pressing Cancel twice.
void LeaveDiskPrompt(HWND prompt, const TSetupRun& run, DWORD process)
{
    if (!run.CancelDiskPrompt)
        throw std::runtime_error("the disk prompt appeared");
    uidriver::Click(StoredButtonOf(prompt, Msgs::CancelButton));
    if (!uidriver::PollUntil(PageTimeout, [&] { return MessageBoxOf(process) || !IsWindowVisible(prompt); }))
        throw std::runtime_error("Cancel in the disk prompt asked nothing");
}

// Clicks the check box or radio button until it is in the state wanted.
void SetChecked(HWND button, bool checked)
{
    if (uidriver::IsChecked(button) != checked)
        uidriver::Click(button);
    if (!uidriver::PollUntil(PageTimeout, [&] { return uidriver::IsChecked(button) == checked; }))
        throw std::runtime_error("a button of the finished page does not take its state");
}

// Neither the readme (a viewer that would outlive setup) nor a restart
// (which would end the driver too): the sweep looks at the machine itself.
void LeaveFinishedPage(HWND page)
{
    ControlQuery readme;
    readme.className = "Button";
    readme.id = ShowReadmeId;
    for (HWND check : uidriver::FindControls(page, readme))
        SetChecked(check, false);
    ControlQuery noRestart;
    noRestart.className = "Button";
    noRestart.text = Msgs::NoRadio;
    for (HWND radio : uidriver::FindControls(page, noRestart))
        SetChecked(radio, true);
    PressButton(page, Msgs::FinishButton);
}

// The run waits inside the test library's self-registration until this
// side has pressed Cancel, so the click is queued before the run's next
// cancel check, wherever the run is.
class TCancelHold {
public:
    TCancelHold()
        : Hold(Owned(CreateEventA(nullptr, TRUE, FALSE, SweepHoldEvent))),
          Held(Owned(CreateEventA(nullptr, TRUE, FALSE, SweepHeldEvent)))
    {
        if (!Hold || !Held)
            throw std::runtime_error("cannot create the events of the cancel hold");
    }
    // True once the Cancel button has been pressed.
    bool PressCancelWhenHeld(DWORD process)
    {
        if (Pressed || WaitForSingleObject(Held.get(), 0) != WAIT_OBJECT_0)
            return Pressed;
        HWND progress = FormOf(process, Msgs::ApplicationTitle);
        if (!progress)
            throw std::runtime_error("the run is held but its progress window is not shown");
        uidriver::Click(StoredButtonOf(progress, Msgs::CancelButton));
        SetEvent(Hold.get());
        Pressed = true;
        return Pressed;
    }

private:
    TOwnedHandle Hold;
    TOwnedHandle Held;
    bool Pressed = false;
};

class TSetupProcess {
public:
    explicit TSetupProcess(uidriver::Program program) : Program(std::move(program)) {}
    ~TSetupProcess()
    {
        if (!HasEnded())
            EndNow();
    }
    DWORD Id() const { return Program.Id(); }
    bool HasEnded() const
    {
        try {
            Program.WaitForExit(0ms);
            return true;
        } catch (const uidriver::UiError&) {
            return false;
        }
    }
    DWORD ExitCode() const { return Program.WaitForExit(PageTimeout); }
    void EndNow()
    {
        if (HANDLE handle = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, Program.Id())) {
            TerminateProcess(handle, 1);
            WaitForSingleObject(handle, 10000);
            CloseHandle(handle);
        }
    }

private:
    uidriver::Program Program;
};

// Whatever comes before the welcome page is answered; then its Cancel.
void LeaveAtWelcome(const TSetupProcess& setup, const TSetupRun& run, TRunOutcome& outcome)
{
    const auto deadline = std::chrono::steady_clock::now() + RunTimeout;
    bool cancelled = false;
    while (!setup.HasEnded()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("setup did not end within " + std::to_string(RunTimeout.count()) + " s");
        if (HWND box = MessageBoxOf(setup.Id())) {
            AnswerBox(box, run, outcome);
        } else if (HWND welcome = cancelled ? nullptr : FormOf(setup.Id(), Msgs::WelcomeCaption)) {
            uidriver::Click(StoredButtonOf(welcome, Msgs::CancelButton));
            cancelled = true;
        } else {
            Sleep(20);
        }
    }
}

// A visible window of the process: a run without windows shows none.
HWND VisibleWindowOf(DWORD process)
{
    WindowQuery query;
    query.process = process;
    const std::vector<HWND> windows = uidriver::FindWindows(query);
    return windows.empty() ? nullptr : windows.front();
}

bool IsSuccess(DWORD exitCode)
{
    return exitCode == ERROR_SUCCESS || exitCode == ERROR_SUCCESS_REBOOT_REQUIRED ||
           exitCode == ERROR_SUCCESS_REBOOT_INITIATED;
}

void AwaitQuietEnd(const TSetupProcess& setup)
{
    const auto deadline = std::chrono::steady_clock::now() + RunTimeout;
    while (!setup.HasEnded()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("setup did not end within " + std::to_string(RunTimeout.count()) + " s");
        if (HWND window = VisibleWindowOf(setup.Id()))
            throw std::runtime_error("a run without windows shows one: " + StoredTextOf(window));
        Sleep(20);
    }
}

} // namespace

TRunOutcome RunSetup(const TSetupRun& run)
{
    SetVariable("LEX_FAULT", run.FaultPlan);
    SetVariable("LEX_FAULT_LIST", run.FaultList);
    TOwnedHandle lock;
    if (!run.LockedFile.empty()) {
        lock = Owned(CreateFileA(run.LockedFile.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
        if (!lock)
            throw std::runtime_error("cannot hold " + run.LockedFile + " open");
    }
    std::unique_ptr<TCancelHold> hold;
    if (run.CancelInProgressWindow)
        hold = std::make_unique<TCancelHold>();
    std::vector<std::string> words{run.SetupExe};
    words.insert(words.end(), run.Switches.begin(), run.Switches.end());
    if (!run.QuietLog.empty())
        words.insert(words.end(), {"/quiet", "/log", run.QuietLog});
    TSetupProcess setup(uidriver::StartProgram(words, ""));
    SetVariable("LEX_FAULT", "");
    SetVariable("LEX_FAULT_LIST", "");

    TRunOutcome outcome;
    try {
        if (run.LeaveAtWelcome) {
            LeaveAtWelcome(setup, run, outcome);
            outcome.ExitCode = setup.ExitCode();
            return outcome;
        }
        if (!run.QuietLog.empty()) {
            AwaitQuietEnd(setup);
            outcome.ExitCode = setup.ExitCode();
            outcome.Completed = IsSuccess(outcome.ExitCode);
            return outcome;
        }
        WalkWizard(setup.Id());
        const auto deadline = std::chrono::steady_clock::now() + RunTimeout;
        // A prompt once cancelled and confirmed closes on its own.
        HWND cancelledPrompt = nullptr;
        while (!setup.HasEnded()) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("setup did not end within " + std::to_string(RunTimeout.count()) + " s");
            if (hold)
                hold->PressCancelWhenHeld(setup.Id());
            if (HWND box = MessageBoxOf(setup.Id())) {
                AnswerBox(box, run, outcome);
            } else if (HWND prompt = FormOf(setup.Id(), DiskPromptCaption); prompt && prompt != cancelledPrompt) {
                LeaveDiskPrompt(prompt, run, setup.Id());
                cancelledPrompt = prompt;
            } else if (HWND finished = FormOf(setup.Id(), Msgs::FinishedCaption)) {
                LeaveFinishedPage(finished);
                outcome.Completed = true;
                uidriver::WaitUntilGone(finished, PageTimeout);
            } else {
                Sleep(20);
            }
        }
        if (hold && !hold->PressCancelWhenHeld(setup.Id()))
            throw std::runtime_error("the run never reached the held self-registration");
    } catch (const std::exception& error) {
        std::string boxes;
        for (const std::string& box : outcome.Boxes)
            boxes += "\n  after " + box;
        throw std::runtime_error(error.what() + boxes);
    }
    outcome.ExitCode = setup.ExitCode();
    return outcome;
}
