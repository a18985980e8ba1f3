// Which Windows versions a setup runs on: the header's lowest versions for
// the 95 family and for NT, against the version word of GetVersion (major in
// the low byte, minor in the next).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Struct.h"

enum class TPlatform { Win32s, Windows, WindowsNT };

int MajorVersion(std::uint32_t versionWord);
int MinorVersion(std::uint32_t versionWord);

// The minor number as "%.2d" without its trailing zeros: 10 gives "1",
// 51 "51", 5 "05", 0 nothing.
std::string VersionMinorText(int minor);

// The text that refuses this system, or nothing when the setup may run here.
std::optional<std::string> VersionGateRefusal(TPlatform platform, std::uint32_t versionWord,
                                              const TInstallHeader& header);
