// A data file opened for reading that nobody else may have open meanwhile,
// nor open while it is read (plain fopen would share it with readers and
// writers alike). On Windows the name is code page 936 text, opened through
// the wide or the ANSI function as the programs' text layer chooses; the
// portable build opens it with fopen.
#pragma once

#include <cstdio>
#include <string>

// Null when the file cannot be opened; the caller closes it with fclose.
std::FILE* OpenUnsharedForReading(const std::string& path);
