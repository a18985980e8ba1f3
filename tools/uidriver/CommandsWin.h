// The driver's commands, as run from the command line or a script.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ProcessWin.h"

namespace uidriver {

class Driver {
public:
    // Runs one command (words[0] is its name) and returns what it prints,
    // texts in ANSI bytes. Throws UsageError or UiError.
    std::string Run(const std::vector<std::string>& words);

    static const char* Help();

private:
    std::string Start(const std::vector<std::string>& args);
    std::string WaitExit(const std::vector<std::string>& args);

    // Programs this run started: their exit codes stay readable.
    std::map<DWORD, Program> started_;
};

} // namespace uidriver
