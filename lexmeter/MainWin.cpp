// The test program's start: the windows are made in their fixed order (each
// one's creation handler runs as it is made, so the first page is planned and
// the leaderboard loaded before anything shows), then the message loop runs
// until the splash, the main window, closes.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "AddtopForm.h"
#include "ApplicationWin.h"
#include "EventGuardWin.h"
#include "HiForm.h"
#include "InfoForm.h"
#include "MainForm.h"
#include "MessageBoxSinkWin.h"
#include "ModalSideWindowsWin.h"
#include "PhbForm.h"
#include "Pictures.h"
#include "ProgramDirWin.h"
#include "ProgramState.h"
#include "TestForm.h"
#include "WordBank.h"

namespace {

std::string FirstArgument()
{
    return __argc > 1 ? __argv[1] : "";
}

// The icon of the task-bar button, which belongs to the splash.
void ShowProgramIcon(TForm& form)
{
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), ProgramIcon);
    SendMessageA(form.Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

void RunProgram()
{
    TApplication& application = Application();
    application.Title = "Lexigage";

    TMessageBoxSink messages;
    TProgramState& state = ProgramState();
    TWordBank wordBank(WordBankPath(ProgramDirectory()), messages, state.WordBankOk);
    TModalSideWindows sideWindows;

    TtestForm7& splash = application.CreateForm<TtestForm7>(FirstArgument());
    ShowProgramIcon(splash);
    TtestForm1& testWindow = application.CreateForm<TtestForm1>(state, wordBank, sideWindows, messages);
    splash.SetTestWindow(testWindow);
    sideWindows.Prompt = &application.CreateForm<TtestForm3>();
    sideWindows.Leaderboard = &application.CreateForm<TtestForm5>();
    sideWindows.Help = &application.CreateForm<TtestForm4>();
    sideWindows.AddEntry = &application.CreateForm<TtestForm6>();

    application.Run();
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try {
        RunProgram();
        return 0;
    } catch (...) {
        ReportCurrentException();
        return 1;
    }
}
