// Replacing a file that is in use at the next start of Windows, and taking
// such a replacement back.
#pragma once

#include <cstdint>
#include <string>

// Has `source` moved over `destination` at the next restart, or deleted
// when `destination` is empty: on NT through MoveFileEx, on the 95 family
// through the "[rename]" section of WININIT.INI in the Windows directory,
// which is written anew beside the old one and then put in its place.
// The caller notes that a restart is needed.
void ReplaceOnRestart(const std::string& source, const std::string& destination);

// Takes back every pending rename of `source`, in both lists, so that the
// next restart brings nothing back. Raises EInOutError or a registry error
// text when a list that names it cannot be rewritten.
void CancelReplaceOnRestart(const std::string& source);

// Access denied or a sharing violation: the file is in use, and a restart
// frees it.
bool IsFileInUseError(uint32_t error);

// Where the 95 family keeps its renames.
std::string WinInitPath();
