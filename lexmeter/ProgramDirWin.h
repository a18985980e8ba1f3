#pragma once
// Where the running program file lies.

#include <string>

// The directory of the running program file, without a trailing separator.
std::string ProgramDirectory();
