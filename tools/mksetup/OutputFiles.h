#pragma once
// Outputs are written into a fresh staging folder beside their place, whose
// name nobody can foresee, and moved into place only when every one of them
// is complete; a failure removes the staging folder and leaves the place as
// it was. Refusals name the option that gave the place.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using TOutputBytes = std::pair<std::string, std::vector<uint8_t>>; // file name, contents

// SETUP.0 and its slice files into `dir`, which must not hold setup files
// already: a set of the new files and old slices would be read as one.
void WriteSetupFiles(const std::string& dir, const std::vector<TOutputBytes>& files);

// One installer at `path`, replacing the file that stands there.
void WriteInstaller(const std::string& path, const std::vector<uint8_t>& bytes);
