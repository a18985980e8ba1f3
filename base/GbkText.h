// Character boundaries in texts of code page 936 (GBK), the programs' ANSI
// code page. A byte from 0x81 to 0xFE starts a two-byte character whose
// second byte can be anything from 0x40 up, the backslash 0x5C included
// (誠 is D5 5C, 淺 9C 5C, 嘰 87 5C): a test of the last byte alone mistakes
// such a character for a path separator.
#pragma once

#include <cstddef>
#include <string_view>

bool IsGbkLeadByte(unsigned char c);

// Where the last character of a non-empty text starts. A trail byte can look
// like a lead byte, so the characters are walked from the start.
std::size_t LastCharStart(std::string_view text);

// Whether the last character of the text is a backslash.
bool EndsWithBackslash(std::string_view text);
