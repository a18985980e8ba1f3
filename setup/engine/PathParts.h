// Splitting paths into drive, directory and name, stepping over double-byte
// characters (see MbcsText.h).
#pragma once

#include <string>

// Everything up to and including the last backslash or colon; empty when
// there is none.
std::string ExtractFilePath(const std::string& path);
// What follows the last backslash or colon.
std::string ExtractFileName(const std::string& path);
// "C:" for a path that starts with a drive letter, "\\server\share" for a
// UNC path, else empty.
std::string ExtractFileDrive(const std::string& path);
