// What the drive and folder controls ask of a drive, never with the
// system's drive-not-ready box.
#pragma once

#include <cstdint>
#include <string>

// Volume label of "X:\"; empty when it cannot be read.
std::string VolumeLabel(char letter);
// The network name of a mapped drive; empty when it has none.
std::string NetworkName(char letter);
// File-system flags of a root; false when the volume cannot be read.
bool VolumeFlags(const std::string& root, unsigned long& flags);
// Free bytes of the drive, in 64 bits where the system can tell them;
// false when the drive cannot answer.
bool FreeSpaceOf(char letter, std::uint64_t& bytes);
