// Turning words into what CreateProcess takes, and host paths into paths a
// program inside Wine can open.
#pragma once

#include <string>
#include <vector>

namespace uidriver {

// Quotes each word so that the C runtime's argument parser gives the same
// words back (backslashes are literal except before a quote).
std::string BuildCommandLine(const std::vector<std::string>& words);

// "/work/x.exe" -> "Z:\work\x.exe" (drive Z: is the host's root in a Wine
// prefix); anything else is taken to be a Windows path already.
std::string ToWindowsPath(const std::string& path);

} // namespace uidriver
