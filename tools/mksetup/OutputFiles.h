#pragma once
// Outputs are written under temporary names beside their final names and
// renamed only when all of them are complete, so a failed run never leaves
// a half-written installer; the temporary files are removed on failure.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using TOutputBytes = std::pair<std::string, std::vector<uint8_t>>; // path, contents

// Raises EMkSetupError naming the file that could not be written.
void WriteOutputFiles(const std::vector<TOutputBytes>& files);
