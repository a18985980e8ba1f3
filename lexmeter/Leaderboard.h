#pragma once
// The top-ten list of vocabulary estimates kept in phb.txt beside the program:
// ANSI text, CR LF line ends, each entry a name line then a score line, best
// first, only scores above 0.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int LeaderboardSize = 10;

struct TLeaderboardEntry {
    std::string Name;
    int32_t Score = 0; // 0 marks an empty slot

    bool operator==(const TLeaderboardEntry& other) const { return Name == other.Name && Score == other.Score; }
};

using TLeaderboardEntries = std::array<TLeaderboardEntry, LeaderboardSize>;

// The list held in phb.txt's bytes. Names and scores lose surrounding blanks
// and control characters. An entry whose score line is not a whole number
// above 0 (a hand-edited or damaged file) is passed over, so the entries
// after it move up; the first ten good entries are kept.
TLeaderboardEntries ParseLeaderboard(std::string_view text);

// phb.txt's bytes for the list: every entry with a score above 0.
std::string FormatLeaderboard(const TLeaderboardEntries& entries);

// Places (name, score) before the first entry with a smaller score; an equal
// score stays ahead. Returns the 0-based position, or -1 when the score is
// not above any stored one and the list is unchanged. Line breaks and other
// control characters inside the name become blanks, so the entry stays two
// lines in the file.
int InsertLeaderboardEntry(TLeaderboardEntries& entries, std::string_view name, int32_t score);

// The name and score texts shown for an entry; both empty for an empty slot.
struct TLeaderboardRowTexts {
    std::string Name;
    std::string Score;
};
TLeaderboardRowTexts LeaderboardRowTexts(const TLeaderboardEntry& entry);
