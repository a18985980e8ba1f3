// Character steps over texts in code page 936 (GBK), the engine's ANSI code
// page. A double-byte character starts with a lead byte 0x81..0xFE; its
// second byte may be 0x5C, the backslash (誠 is D5 5C), so every rule that
// looks for a backslash must step over whole characters.
#pragma once

#include <cstddef>
#include <string>

bool IsLeadByte(char c);
// Position of the character after the one at `pos`.
std::size_t NextCharPos(const std::string& text, std::size_t pos);
// Position where the last character of the text starts; npos when empty.
std::size_t LastCharPos(const std::string& text);
// The text ends in a backslash that is a character of its own.
bool EndsInBackslash(const std::string& text);
// The text without one trailing backslash character.
std::string CutTrailingBackslash(const std::string& text);
// Position of the first backslash character at or after `pos`; npos when none.
std::size_t FindBackslash(const std::string& text, std::size_t pos = 0);
// The first `maxBytes` bytes of the text, shortened by one more byte where
// the cut would split a double-byte character.
std::string CutToBytes(const std::string& text, std::size_t maxBytes);
// Upper-case ASCII letters, leaving double-byte characters alone.
std::string AnsiUpperCase(const std::string& text);
std::string AnsiLowerCase(const std::string& text);
// Blanks and control characters (bytes 0..32) removed from both ends.
std::string TrimBlanks(const std::string& text);
