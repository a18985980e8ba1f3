#pragma once
// The package writer's command: a setup description in, either SETUP.0 with
// its slice files or one installer executable out.

#include <ostream>
#include <string>
#include <vector>

// `args` without the program name. Returns the exit code: 0 when written,
// 1 when refused (the reason on `err`, nothing written), 2 for a wrong
// command line.
int MkSetupMain(const std::vector<std::string>& args, std::ostream& err);
