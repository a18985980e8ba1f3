// The engine's run without anyone at the machine ("/quiet", "/passive"):
// its log, the answers in place of the boxes, the folder and group from the
// command line or the defaults, checked as the wizard checks them; and the
// exit code of every run, with the wizard or without.
#pragma once

#include <string>

#include "ExitCodes.h"

struct TSetupState;
struct TWizardResults;

bool RunsUnattended();

// Starts the log with the command line and the system: the one "/log"
// names, or in an unattended run the default one, whose lines are kept until
// its name is known, so that it holds the start-up's faults too. In an
// unattended run every box is answered in its place.
void StartUnattendedAnswers(const TSetupState& state);
// Once the setup data is read: opens the default log of an unattended run,
// named after the product, and writes the product and the switches.
void StartRunLog(const TSetupState& state);

// A line of the run's log (in code page 936); nothing without a log.
void LogEvent(const std::string& text);

// Shows the help box of "/?" and "/help".
void ShowCommandLineHelp();
// Reports a fault of the command line: to the log in an unattended run,
// else in an error box.
void ReportCommandLineError(const std::string& text);

// The folder, group and no-icons choice of an unattended run, as the wizard
// would leave them: "/DIR=" and "/GROUP=" or the defaults, checked by the
// wizard's checks, each question answered the safe way. A refusal goes to
// the log and ends in ESilentAbort.
void ChooseWithoutWizard(const TSetupState& state, TWizardResults& results);
// The folder, group and options chosen, to the log.
void LogChoices(const TWizardResults& results);

enum class TEngineEnd {
    Help,
    CommandLine,
    Failed,
    // The setup data is damaged (the user has been told).
    Damaged,
    Cancelled,
    Installed,
};

// The exit code of how the run ended; a complete run that could not write
// the log that "/log" named fails. Written to the log with the outcome; a
// default log still waiting for its name is named after the product where
// the setup data named it, else after setup.
TExitCode EndRunLog(TEngineEnd end, const TWizardResults& results);
