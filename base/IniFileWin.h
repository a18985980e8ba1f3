// Entries of INI files, whose names are code page 936 texts. An INI file
// is a file of the system's ANSI code page, read by other programs in that
// code page: on NT with the wide functions the system converts each entry
// into it. An entry that code page cannot hold is refused, not written
// changed; under code page 936 the file's bytes are what the ANSI function
// wrote.
#pragma once

#include <string>

// The entry's text, or `fallback` when the file, section or key is missing.
std::string IniString936(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& fallback);
// Writes the entry; false with the system's error code set when that fails,
// ERROR_NO_UNICODE_TRANSLATION when the system's code page cannot hold it.
bool WriteIniString936(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value);
