// What a file already at a destination says of itself, for the decision
// whether to replace it.
#pragma once

#include <string>

#include "FileDecision.h"

// A file without version information, or a name that is no file, gives
// what it can: no version, no time.
TExistingFile ReadExistingFile(const std::string& path);
