// Writing a file so that it is never lost nor left half-written: the new
// contents go to a new file beside the old one, are flushed to the disk, and
// then take the old file's place in one step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Raises EInOutError with the system's text when any step fails; the old
// file is then as it was and the new one is gone.
void WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes);

// Moves `newFile` over `path`: on NT in one step that reaches the disk before
// it returns; the 95 family has no such move, so there the old file is
// renamed aside, the new one moved in and the old one deleted last. False
// with the system's error code when it fails; `path` is then as it was.
bool ReplaceFileWith(const std::string& newFile, const std::string& path);

// A whole file's bytes; raises EInOutError when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::string& path);
