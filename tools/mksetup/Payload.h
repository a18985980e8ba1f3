#pragma once
// The contents of the installed files and of the three texts, read from
// their sources, with what the file records say about them.

#include "Description.h"

#include <cstdint>
#include <string>
#include <vector>

// Reads one file's source and fills in the record's Size, Checksum,
// FileTime and, for vfHasVersion, the version (from the description or
// else from the file's own version resource). Returns the bytes to install.
std::vector<uint8_t> LoadPayloadFile(const TFileOrigin& source, TFileRecord& record);

// A text shown by the wizard, in the ANSI code page with CR LF breaks;
// empty when the description names none.
std::string LoadText(const TTextOrigin& source);

// Size of a file, stored size or offset: every one is a signed 32-bit field.
void CheckFitsFormat(uint64_t size, const std::string& where, const std::string& what);
