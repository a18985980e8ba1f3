// Programs run when installing has finished, and the restart of Windows.
#pragma once

#include <string>

// Starts the program; with `wait`, returns when it has ended, the windows
// kept alive meanwhile. A program that cannot start is reported in a box.
void RunProgram(const std::string& fileName, const std::string& parameters, bool wait);

// Reboots Windows; a refusal is reported in a box. True when the restart
// has begun.
bool RestartComputer();
