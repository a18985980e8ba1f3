/*
 * Finds character boundaries by walking GBK text from its start, one or two bytes at a time.
 */
#include "GbkText.h"

bool IsGbkLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

std::size_t LastCharStart(std::string_view text)
{
    std::size_t start = 0;
    std::size_t next = 0;
    while (next < text.size()) {
        start = next;
        // A lead byte at the very end stands alone.
        next += IsGbkLeadByte(static_cast<unsigned char>(text[next])) && next + 1 < text.size() ? 2 : 1;
    }
    return start;
}

bool EndsWithBackslash(std::string_view text)
{
    // A 5C byte counts only when it starts the last character, so D5 5C is not a backslash.
    return !text.empty() && text.back() == '\\' && LastCharStart(text) == text.size() - 1;
}
