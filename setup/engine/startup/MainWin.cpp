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
#include "UnattendedWin.h"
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

// The wizard, or the run without it, from the background window.
TEngineEnd RunSetup()
{
    const TUnattendedSwitches& switches = SetupState().Unattended;
    if (switches.Help) {
        ShowCommandLineHelp();
        return TEngineEnd::Help;
    }
    if (!switches.Error.empty()) {
        ReportCommandLineError(switches.Error);
        return TEngineEnd::CommandLine;
    }
    // A run ended before its end is taken back before anything else.
    if (!Attempt([] { FinishInterruptedRuns(SetupState().WinDir, SetupState().Header.Title); }))
        return TEngineEnd::Failed;
    Application().ShowMainForm = !RunsUnattended();
    Attempt([] {
        Application().CreateForm<TMainForm>();
        Application().Run();
    });
    const TWizardResults& results = WizardResults();
    if (results.Installed)
        return TEngineEnd::Installed;
    return results.LeftByUser ? TEngineEnd::Cancelled : TEngineEnd::Failed;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    RestrictDllSearchToSystem();
    Application().Title = Msgs::ApplicationTitle;
    // The shell links of the icons need COM for the whole run.
    std::optional<TComSession> com;
    if (!Attempt([&com] { com.emplace(); }))
        return ecFailed;
    TEngineEnd end = TEngineEnd::Failed;
    const bool loaded = Attempt([&end] {
        try {
            LoadSetupData();
        } catch (const ESetupDataDamaged&) {
            end = TEngineEnd::Damaged;
            throw;
        }
    });
    if (loaded)
        end = RunSetup();
    else if (RunsOnWin32s())
        return ecWin32s;
    // Whatever happened in the windows, the temporary folder goes.
    Attempt(CleanUpAfterSetup);
    return static_cast<int>(EndRunLog(end, WizardResults()));
}
