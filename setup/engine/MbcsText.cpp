/*
 * Every walk here steps with NextCharPos, which moves two bytes over a GBK lead byte and one
 * otherwise. Started on a character boundary, the search, the cut and the case maps therefore
 * never stop on a trail byte.
 */
#include "MbcsText.h"

std::size_t NextCharPos(const std::string& text, std::size_t pos)
{
    // A lead byte in the last position has no trail byte and counts as one byte, so for any pos
    // inside the text the result never passes text.size().
    if (pos + 1 < text.size() && IsGbkLeadByte(static_cast<unsigned char>(text[pos])))
        return pos + 2;
    return pos + 1;
}

std::size_t FindBackslash(const std::string& text, std::size_t pos)
{
    for (; pos < text.size(); pos = NextCharPos(text, pos))
        if (text[pos] == '\\')
            return pos;
    return std::string::npos;
}

std::string CutToBytes(const std::string& text, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = NextCharPos(text, end);
        // Example: "a" followed by one double-byte character, with maxBytes 2: end goes 0 to 1,
        // then next is 3 > 2, so the result is "a".
        if (next > maxBytes)
            break;
        end = next;
    }
    return text.substr(0, end);
}

namespace {

template <class F>
std::string MapSingleBytes(const std::string& text, F map)
{
    std::string result = text;
    for (std::size_t pos = 0; pos < result.size(); pos = NextCharPos(result, pos))
        if (!IsGbkLeadByte(static_cast<unsigned char>(result[pos])))
            result[pos] = map(result[pos]);
    return result;
}

} // namespace

std::string AnsiUpperCase(const std::string& text)
{
    return MapSingleBytes(text, [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
}

std::string AnsiLowerCase(const std::string& text)
{
    return MapSingleBytes(text, [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
}
