// Unique names on disk: UniqueFileName against what exists, from a start
// drawn by the process's generator.
#pragma once

#include <string>

// Seeds the generator from the clock; once, at start-up.
void SeedUniqueNames();
// A name is-XXXXX plus `extension` in `dir` that no file or folder has yet.
std::string UniqueFileName(const std::string& dir, const std::string& extension);
