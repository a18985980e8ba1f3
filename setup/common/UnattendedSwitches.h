// The switches with which a script runs a setup program without anyone at
// the machine: "/quiet", "/passive", "/norestart", "/forcerestart",
// "/log FILE" (or "/log=FILE"), "/?" and "/help"; any case, "-" as well as
// "/". The installer and the uninstaller read them alike; the switches a
// program reads itself (the engine's "/SL", "/DIR=", "/GROUP=") are left to
// its own parser.
#pragma once

#include <string>
#include <vector>

enum class TUiLevel {
    Full,    // the wizard, its questions and its boxes, as ever
    Passive, // only the progress window; no question, no wizard
    Quiet,   // no window at all
};

enum class TRestartChoice {
    Ask,    // as the run would without switches
    Never,  // never restart, even where the run would offer it
    Always, // restart when one is needed, without asking
};

struct TUnattendedSwitches {
    TUiLevel Ui = TUiLevel::Full;
    TRestartChoice Restart = TRestartChoice::Ask;
    bool LogNamed = false; // "/log" gave LogFile
    std::string LogFile;
    bool Help = false;
    // The first fault of the command line, as the text that says it; empty
    // when there is none. The switches before and after it are still read,
    // so that a quiet run can report it in its log rather than in a box.
    std::string Error;

    bool Unattended() const { return Ui != TUiLevel::Full; }
};

// A switch that the program's own parser reads. One that ends in "=" is a
// prefix ("/DIR=" takes "/dir=C:\x"); any other is matched whole. Both
// ignoring case, and only as written: "-DIR=x" is unknown.
struct TOwnSwitches {
    std::vector<std::string> Names;

    bool Reads(const std::string& param) const;
};

// `params` are the parameters after the program's name (and after any
// positional ones its own parser takes); `own` the switches to leave alone.
TUnattendedSwitches ParseUnattendedSwitches(const std::vector<std::string>& params, const TOwnSwitches& own);
