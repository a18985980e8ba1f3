// The loader's own command-line rules: the one switch it reads itself, and
// the command line it starts the setup engine with. Everything else on the
// loader's command line is handed on to the engine untouched.
#pragma once

#include <string>

#include "Struct.h"

// True when one of the parameters of `tail` is "/" followed by `name`,
// compared with ASCII case folding only (bytes of Chinese texts stay as
// they are).
bool HasSwitchIn(const std::string& tail, const std::string& name);

// The switch that skips the confirmation question.
inline constexpr const char* SkipPromptSwitch = "SP-";

// "/SL <loader path> <setup-data offset> <file-data offset> <loader's tail>",
// the loader path quoted when it holds a space.
std::string EngineParameters(const std::string& loaderPath, const TLoaderOffsetTable& table, const std::string& tail);

// The text CreateProcess gets: the program, quoted when it holds a space,
// one space, the parameters.
std::string CommandText(const std::string& program, const std::string& parameters);
