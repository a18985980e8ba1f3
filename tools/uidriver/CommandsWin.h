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

    // Whether the last command printed UTF-8 already (wide-text), which
    // --utf8 must not convert again.
    bool PrintedUtf8() const { return printedUtf8_; }

private:
    std::string Start(const std::vector<std::string>& args);
    std::string WaitExit(const std::vector<std::string>& args);

    // Programs this run started: their exit codes stay readable.
    std::map<DWORD, Program> started_;
    bool printedUtf8_ = false;
};

} // namespace uidriver
