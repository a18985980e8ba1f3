/*
 * Edits the two lists of restart renames as plain values. Nothing here touches a file or the
 * registry. WININIT.INI text is cut into lines by SplitLines, edited by WithRenameLine or
 * WithoutRenameLine, and put back together with CR LF by JoinLines. The NT list is handled as a
 * flat vector of UTF-16 entries, read two at a time as a source and its destination.
 */
#include "RestartRename.h"

#include <algorithm>

namespace {

// Written out as it stands when no rename section exists, and otherwise matched without regard to
// case.
const std::string RenameSection = "[rename]";
// Removed from both sides of a comparison, so a source given with the prefix matches an entry
// without it, and the other way round.
const std::u16string NtPathPrefix = u"\\??\\";

// Only A to Z are folded. Bytes of 0x80 and above, such as those of code page 936 characters, must
// match exactly.
char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char16_t FoldAscii16(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

template <class TString, class TFold>
bool EqualFolded(const TString& a, const TString& b, TFold fold)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](auto x, auto y) { return fold(x) == fold(y); });
}

std::string Trimmed(const std::string& text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Any line whose first non-blank character is "[" counts as a header and ends the section before
// it.
bool IsSectionHeader(const std::string& line)
{
    return Trimmed(line).compare(0, 1, "[") == 0;
}

bool IsRenameHeader(const std::string& line)
{
    // The line is not trimmed, so " [rename]" starts a section but not a rename section.
    return EqualFolded(line, RenameSection, FoldAscii);
}

// The source of a rename line (what follows "="); empty when it has none.
std::string RenameSource(const std::string& line)
{
    // The first "=" splits the line: in "NUL=C:\X.TMP" the source is "C:\X.TMP", with blanks
    // around it removed.
    std::size_t equals = line.find('=');
    return equals == std::string::npos ? std::string() : Trimmed(line.substr(equals + 1));
}

std::u16string WithoutNtPrefix(const std::u16string& path)
{
    return path.compare(0, NtPathPrefix.size(), NtPathPrefix) == 0 ? path.substr(NtPathPrefix.size()) : path;
}

} // namespace

// Copies lines until the first header that follows a rename section, then inserts the new line
// there. For "[rename]", "NUL=A", "[x]", "k=v" the copy stops at "[x]" with next at 2. "D=S" then
// goes in after "NUL=A", and "[x]", "k=v" follow it.
std::vector<std::string> WithRenameLine(const std::vector<std::string>& lines, const std::string& destination,
                                        const std::string& source)
{
    std::vector<std::string> result;
    bool inRename = false;
    bool foundRename = false;
    std::size_t next = 0;
    for (; next < lines.size(); ++next) {
        const std::string& line = lines[next];
        if (IsSectionHeader(line)) {
            if (inRename)
                break;
            inRename = IsRenameHeader(line);
            foundRename = foundRename || inRename;
        }
        result.push_back(line);
    }
    // foundRename tells a rename section that ran to the end of the file apart from having no
    // rename section at all. In both cases the loop copies every line.
    if (!foundRename)
        result.push_back(RenameSection);
    result.push_back(destination + "=" + source);
    result.insert(result.end(), lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end());
    return result;
}

// Removes the line from every rename section, not just the first. Lines that come before any
// header are never part of a section.
std::vector<std::string> WithoutRenameLine(const std::vector<std::string>& lines, const std::string& source)
{
    std::vector<std::string> result;
    bool inRename = false;
    for (const std::string& line : lines) {
        if (IsSectionHeader(line))
            inRename = IsRenameHeader(line);
        else if (inRename && EqualFolded(RenameSource(line), source, FoldAscii))
            continue;
        result.push_back(line);
    }
    return result;
}

bool HoldsNothingButEmptyRenameSections(const std::vector<std::string>& lines)
{
    return std::all_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return Trimmed(line).empty() || IsRenameHeader(line); });
}

// "a\r\nb\n\nc" gives "a", "b", "", "c". A final line break adds no empty line, and a last line
// with no break is still kept.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    // Every line, the last one included, ends with CR LF, so "a\nb" split and joined gives
    // "a\r\nb\r\n".
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::vector<std::u16string> WithoutPendingRename(const std::vector<std::u16string>& entries,
                                                 const std::u16string& source)
{
    std::vector<std::u16string> result;
    std::size_t i = 0;
    for (; i + 1 < entries.size(); i += 2) {
        if (EqualFolded(WithoutNtPrefix(entries[i]), WithoutNtPrefix(source), FoldAscii16))
            continue;
        result.push_back(entries[i]);
        result.push_back(entries[i + 1]);
    }
    result.insert(result.end(), entries.begin() + static_cast<std::ptrdiff_t>(i), entries.end());
    return result;
}
