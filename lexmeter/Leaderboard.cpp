/*
 * Reads, writes and updates the leaderboard text. Parsing takes lines two at a time as a name and
 * a score, dropping pairs whose score is not a whole number above zero. Formatting writes only
 * filled slots, and insertion keeps the list sorted by falling score.
 */
#include "Leaderboard.h"

#include <charconv>

#include "TrimBlanks.h"

namespace {

// Takes the next line off the front of text; CR LF, LF and a lone CR all end a
// line, so a file edited with any tool reads the same.
std::string_view NextLine(std::string_view& text)
{
    size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
        text = {};
        return line;
    }
    // "a\r\r\nb" yields "a", then an empty line, then "b", since only a CR followed directly by an
    // LF counts as one break.
    size_t skip = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
    text.remove_prefix(end + skip);
    return line;
}

// A whole decimal number with an optional sign that fits in 32 bits.
bool ParseWholeNumber(std::string_view text, int32_t& value)
{
    // from_chars does not accept a leading plus, so it is removed; "+" on its own is then empty
    // and fails.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Numbers out of range and trailing characters both fail: "12x" stops at the x.
    return error == std::errc() && end == text.data() + text.size();
}

std::string NameForFile(std::string_view name)
{
    std::string result = TrimBlanks(name);
    for (char& c : result)
        if (IsBlankOrControl(c))
            c = ' ';
    return result;
}

} // namespace

TLeaderboardEntries ParseLeaderboard(std::string_view text)
{
    TLeaderboardEntries entries;
    int filled = 0;
    while (!text.empty() && filled < LeaderboardSize) {
        std::string name = TrimBlanks(NextLine(text));
        std::string scoreText = TrimBlanks(NextLine(text));
        int32_t score = 0;
        // A bad pair still uses up both of its lines, so the pairs after it stay aligned; a name
        // on the last line meets an empty score line and is dropped.
        if (!ParseWholeNumber(scoreText, score) || score <= 0)
            continue;
        entries[filled].Name = name;
        entries[filled].Score = score;
        ++filled;
    }
    return entries;
}

std::string FormatLeaderboard(const TLeaderboardEntries& entries)
{
    std::string text;
    for (const TLeaderboardEntry& entry : entries) {
        // A score of 0 marks an empty slot, which is not written.
        if (entry.Score <= 0)
            continue;
        text += entry.Name;
        text += "\r\n";
        text += std::to_string(entry.Score);
        text += "\r\n";
    }
    return text;
}

int InsertLeaderboardEntry(TLeaderboardEntries& entries, std::string_view name, int32_t score)
{
    for (int p = 0; p < LeaderboardSize; ++p) {
        // With scores 900, 800 and 800, a new 800 goes to position 3; any positive score reaches
        // the first empty slot, whose score is 0, and a score of 0 or below is never placed.
        if (entries[p].Score >= score)
            continue;
        for (int k = LeaderboardSize - 1; k > p; --k)
            entries[k] = std::move(entries[k - 1]);
        entries[p] = TLeaderboardEntry{NameForFile(name), score};
        return p;
    }
    return -1;
}

TLeaderboardRowTexts LeaderboardRowTexts(const TLeaderboardEntry& entry)
{
    if (entry.Score < 1)
        return {};
    return {entry.Name, std::to_string(entry.Score)};
}
