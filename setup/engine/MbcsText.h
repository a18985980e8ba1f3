// Character steps over texts in code page 936 (GBK) beyond what the shared
// GbkText gives: walking, searching for a backslash, cutting and case
// mapping without splitting a double-byte character.
#pragma once

#include <cstddef>
#include <string>

#include "GbkText.h"

// Position of the character after the one at `pos`.
std::size_t NextCharPos(const std::string& text, std::size_t pos);
// Position of the first backslash character at or after `pos`; npos when none.
std::size_t FindBackslash(const std::string& text, std::size_t pos = 0);
// The first `maxBytes` bytes of the text, shortened by one more byte where
// the cut would split a double-byte character.
std::string CutToBytes(const std::string& text, std::size_t maxBytes);
// Upper-case ASCII letters, leaving double-byte characters alone.
std::string AnsiUpperCase(const std::string& text);
std::string AnsiLowerCase(const std::string& text);
