/*
 * Matches texts byte by byte: MatchesPattern supports '*' wildcards over the whole text,
 * MatchesClassName lowers ASCII letters on both sides before matching, and MatchesButtonLabel
 * compares a wanted label with the shown label as it is and with its mnemonic marks removed.
 */
#include "TextPattern.h"

namespace uidriver {

bool MatchesPattern(const std::string& pattern, const std::string& text)
{
    // Greedy matching with one remembered star: linear, no recursion.
    std::size_t p = 0, t = 0;
    // starAt is the position of the last star seen and resumeText is where that star's run
    // currently ends in the text.
    std::size_t starAt = std::string::npos, resumeText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeText = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (starAt != std::string::npos) {
            p = starAt + 1;
            t = ++resumeText;
        } else {
            return false;
        }
    }
    // Trailing stars match nothing, so "ab*" matches "ab", and empty text matches only a pattern
    // made of stars.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

namespace {

// Only A to Z are changed, so bytes of double-byte characters are left alone.
std::string AsciiLower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// "是(&Y)" -> "是"; "&Yes" -> "Yes"; "&&" stays a single '&'.
std::string VisibleLabel(const std::string& label)
{
    std::string text = label;
    // Only a last four bytes shaped "(&" plus one byte plus ")" are removed; a label shorter than
    // four bytes skips this step.
    std::size_t open = text.size() >= 4 ? text.size() - 4 : std::string::npos;
    if (open != std::string::npos && text[open] == '(' && text[open + 1] == '&' && text.back() == ')') {
        text.erase(open);
    }
    std::string visible;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An '&' is dropped and the byte after it kept, so "&&" yields one '&'; an '&' at the end
        // is kept as it is.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        visible += text[i];
    }
    return visible;
}

} // namespace

bool MatchesClassName(const std::string& pattern, const std::string& className)
{
    return MatchesPattern(AsciiLower(pattern), AsciiLower(className));
}

bool MatchesButtonLabel(const std::string& wanted, const std::string& label)
{
    // The exact label is tried first, so a label passed with its marks still matches.
    return wanted == label || wanted == VisibleLabel(label);
}

} // namespace uidriver
