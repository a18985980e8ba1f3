#include "MbcsText.h"

bool IsLeadByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x81 && byte <= 0xFE;
}

std::size_t NextCharPos(const std::string& text, std::size_t pos)
{
    if (pos + 1 < text.size() && IsLeadByte(text[pos]))
        return pos + 2;
    return pos + 1;
}

std::size_t LastCharPos(const std::string& text)
{
    std::size_t last = std::string::npos;
    for (std::size_t pos = 0; pos < text.size(); pos = NextCharPos(text, pos))
        last = pos;
    return last;
}

bool EndsInBackslash(const std::string& text)
{
    const std::size_t last = LastCharPos(text);
    return last != std::string::npos && last == text.size() - 1 && text[last] == '\\';
}

std::string CutTrailingBackslash(const std::string& text)
{
    return EndsInBackslash(text) ? text.substr(0, text.size() - 1) : text;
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
        if (!IsLeadByte(result[pos]))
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

std::string TrimBlanks(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return text.substr(first, last - first);
}
