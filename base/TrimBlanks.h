// Trimming texts typed or read by the programs: names, numbers, parameters.
#pragma once

#include <string>
#include <string_view>

// Blanks and control characters: every byte from 0 to 32. GBK lead and trail
// bytes are all above 0x3F, so no byte of a Chinese character is one of them.
bool IsBlankOrControl(char c);

// The text without the blanks and control characters around it.
std::string TrimBlanks(std::string_view text);
