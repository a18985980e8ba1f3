/*
 * Trims bytes 0 through 32 from both ends of a text; no GBK character has such a byte, so trimming
 * never splits one.
 */
#include "TrimBlanks.h"

bool IsBlankOrControl(char c)
{
    // The unsigned cast keeps bytes above 127 from reading as negative and being counted as
    // blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}
