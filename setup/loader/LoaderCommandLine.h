// The loader's own command-line rules: the one switch it reads itself, and
// the command line it starts the setup engine with. Everything else on the
// loader's command line is handed on to the engine untouched. The parameters
// are split as the setup programs split them everywhere else.
#pragma once

#include "BareCommandLine.h"
#include "LoaderTable.h"

// True when one of the parameters of `tail` is "/" followed by `name`,
// compared with ASCII case folding only (bytes of Chinese texts stay as
// they are).
bool HasSwitchIn(const char* tail, const char* name);

// The switch that skips the confirmation question.
inline constexpr const char* SkipPromptSwitch = "SP-";

// Whether the engine is to run without anyone at the machine ("/quiet",
// "/passive"), or only to show its help ("/?", "/help"): the loader then
// asks nothing either. Any case, "-" as well as "/", as the engine reads
// them (UnattendedSwitches.h).
bool AsksNothing(const char* tail);
// "/quiet": the loader shows no box either; its exit code alone reports.
bool ShowsNoBox(const char* tail);

// The text CreateProcess gets: the engine, quoted when it holds a space, one
// space, then "/SL <loader path> <setup-data offset> <file-data offset>
// <loader's tail>", the loader path quoted when it holds a space.
void AppendEngineCommand(TBareString& out, const char* engine, const char* loaderPath, const TLoaderTable& table,
                         const char* tail);
