// setup: the setup engine. Started by the loader ("/SL") or from a folder
// holding SETUP.0; reads the setup data before any window exists, then
// leads the user through the background window's steps.

#include <windows.h>

#include <exception>
#include <optional>

#include "ApplicationWin.h"
#include "BackgroundRules.h"
#include "CleanupWin.h"
#include "CmnFunc2.h"
#include "CmnFunc2Win.h"
#include "MainFormWin.h"
#include "MessageBoxWin.h"
#include "Msgs.h"
#include "RunJournalWin.h"
#include "SetupState.h"
#include "ShellLinkWin.h"
#include "SilentAbort.h"
#include "StartupLoadWin.h"
#include "WizardResults.h"

namespace {

void ShowFatalError(const std::string& text)
{
    ProgramMessageBox(WithFullStop(text), nullptr, MB_ICONHAND);
}

// Runs `step`, showing any error but a silent abort; false when it failed.
template <class F>
bool Attempt(F step)
{
    try {
        step();
        return true;
    } catch (const ESilentAbort&) {
    } catch (const std::exception& error) {
        ShowFatalError(error.what());
    }
    return false;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    RestrictDllSearchToSystem();
    Application().Title = Msgs::ApplicationTitle;
    // The shell links of the icons need COM for the whole run.
    std::optional<TComSession> com;
    if (!Attempt([&com] { com.emplace(); }))
        return 1;
    if (!Attempt(LoadSetupData))
        return 1;
    // A run ended before its end is taken back before anything else.
    if (Attempt([] { FinishInterruptedRuns(SetupState().WinDir, SetupState().Header.Title); }))
        Attempt([] {
            Application().CreateForm<TMainForm>();
            Application().Run();
        });
    // Whatever happened in the windows, the temporary folder goes.
    Attempt(CleanUpAfterSetup);
    return WizardResults().Installed ? 0 : 1;
}
