/*
 * Tests the pure leaderboard functions. Parsing turns phb.txt text into the fixed array of
 * LeaderboardSize entries, best first. Formatting writes the used slots back as name and score
 * lines with CR LF. Inserting places a score and returns its index. The row texts feed the
 * leaderboard display. Parsing the formatted text must give back the same array.
 */
#include "Leaderboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Scores fall by 1000 from 10000, so the tenth is 1000.
TLeaderboardEntries FullList()
{
    TLeaderboardEntries entries;
    for (int k = 0; k < LeaderboardSize; ++k)
        entries[k] = {"p" + std::to_string(k + 1), 10000 - 1000 * k};
    return entries;
}

// Flattens the array for indexing by slot in the checks.
std::vector<std::string> Names(const TLeaderboardEntries& entries)
{
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.Name);
    return names;
}

std::vector<int32_t> Scores(const TLeaderboardEntries& entries)
{
    std::vector<int32_t> scores;
    for (const auto& e : entries)
        scores.push_back(e.Score);
    return scores;
}

} // namespace

TEST(ParseLeaderboard, ReadsEntriesBestFirstAndLeavesTheRestEmpty)
{
    // "张三" in GBK, as the program writes it.
    const std::string text = "\xD5\xC5\xC8\xFD\r\n8765\r\nTom\r\n4000\r\n";
    TLeaderboardEntries entries = ParseLeaderboard(text);
    EXPECT_EQ(entries[0].Name, "\xD5\xC5\xC8\xFD");
    EXPECT_EQ(entries[0].Score, 8765);
    EXPECT_EQ(entries[1].Name, "Tom");
    EXPECT_EQ(entries[1].Score, 4000);
    for (int k = 2; k < LeaderboardSize; ++k) {
        EXPECT_EQ(entries[k].Name, "");
        EXPECT_EQ(entries[k].Score, 0);
    }
}

TEST(ParseLeaderboard, AcceptsAnyLineEndAndTrimsBlanksAndControlCharacters)
{
    // LF with stray blanks and tabs, CR only, and CR LF followed by a trailing 0x1A control byte
    // must all parse the same.
    for (const std::string text :
         {"  Ann \t\n 300 \nBob\n200", "Ann\r300\rBob\r200\r", "Ann\r\n300\r\nBob\r\n200\r\n\x1A"}) {
        TLeaderboardEntries entries = ParseLeaderboard(text);
        EXPECT_EQ(Names(entries)[0], "Ann") << text;
        EXPECT_EQ(Names(entries)[1], "Bob") << text;
        EXPECT_EQ(Scores(entries)[0], 300) << text;
        EXPECT_EQ(Scores(entries)[1], 200) << text;
        EXPECT_EQ(Scores(entries)[2], 0) << text;
    }
}

// Twelve entries are read, but only ten slots are kept. 1995 ties n5, so the new entry goes just
// after it and n10 drops out. The file rewrites as ten entries of two lines each.
TEST(ParseLeaderboard, KeepsTheFirstTenOfALongerFile)
{
    std::string text;
    for (int k = 1; k <= 12; ++k)
        text += "n" + std::to_string(k) + "\r\n" + std::to_string(2000 - k) + "\r\n";
    TLeaderboardEntries entries = ParseLeaderboard(text);
    EXPECT_EQ(entries[0].Name, "n1");
    EXPECT_EQ(entries[9].Name, "n10");
    EXPECT_EQ(entries[9].Score, 1990);

    InsertLeaderboardEntry(entries, "new", 1995);
    const std::string rewritten = FormatLeaderboard(entries);
    EXPECT_EQ(std::count(rewritten.begin(), rewritten.end(), '\n'), 20);
    EXPECT_EQ(ParseLeaderboard(rewritten), entries);
}

// A bad score drops its name with it, and the next pair still lines up. "+0800" is accepted as
// 800, while zero, negative, fractional, hex and overflowing values are not.
TEST(ParseLeaderboard, PassesOverEntriesWhoseScoreIsNotAWholeNumberAboveZero)
{
    for (const char* bad : {"abc", "12x", "", "1.5", "0", "-5", "99999999999", "0x10", "+"}) {
        const std::string text = std::string("good\r\n900\r\nbad\r\n") + bad + "\r\nlater\r\n+0800\r\n";
        TLeaderboardEntries entries = ParseLeaderboard(text);
        EXPECT_EQ(entries[0].Name, "good") << bad;
        EXPECT_EQ(entries[1].Name, "later") << bad;
        EXPECT_EQ(entries[1].Score, 800) << bad;
        EXPECT_EQ(entries[2].Score, 0) << bad;
    }
}

// A trailing name with no score line adds no entry.
TEST(ParseLeaderboard, ANameWithoutScoreLineAddsNothing)
{
    TLeaderboardEntries entries = ParseLeaderboard("Ann\r\n300\r\nlonely");
    EXPECT_EQ(entries[0].Name, "Ann");
    EXPECT_EQ(entries[1].Score, 0);
    EXPECT_EQ(entries[1].Name, "");
}

TEST(FormatLeaderboard, WritesOnlyScoresAboveZeroWithCrLf)
{
    TLeaderboardEntries entries;
    EXPECT_EQ(FormatLeaderboard(entries), "");
    entries[0] = {"\xD5\xC5\xC8\xFD", 8765};
    entries[1] = {"Tom", 4000};
    EXPECT_EQ(FormatLeaderboard(entries), "\xD5\xC5\xC8\xFD\r\n8765\r\nTom\r\n4000\r\n");
}

TEST(InsertLeaderboardEntry, FirstEntryOfAnEmptyListIsTheChampionAndTwoLinesInTheFile)
{
    TLeaderboardEntries entries;
    EXPECT_EQ(InsertLeaderboardEntry(entries, "Ann", 4000), 0);
    EXPECT_EQ(FormatLeaderboard(entries), "Ann\r\n4000\r\n");
}

// The return value is a zero-based index. 10000 ties p1 and goes after it, at 1. 10001 goes to the
// top. 5500 falls between 6000 and 5000, at 5. 1001 just beats 1000, at 9.
TEST(InsertLeaderboardEntry, PlacesByScoreWithEqualScoresStayingAhead)
{
    struct Case {
        int32_t Score;
        int Position;
    };
    for (Case c : {Case{10000, 1}, Case{10001, 0}, Case{5500, 5}, Case{1001, 9}}) {
        TLeaderboardEntries entries = FullList();
        EXPECT_EQ(InsertLeaderboardEntry(entries, "new", c.Score), c.Position) << c.Score;
        EXPECT_EQ(entries[c.Position].Name, "new");
        EXPECT_EQ(entries[c.Position].Score, c.Score);
        // Everything below moved down one place; the former tenth dropped off.
        TLeaderboardEntries before = FullList();
        for (int k = c.Position + 1; k < LeaderboardSize; ++k)
            EXPECT_EQ(entries[k], before[k - 1]) << c.Score << " at " << k;
    }
}

// -1 means the score was not placed. A zero score never enters, even in an empty list.
TEST(InsertLeaderboardEntry, AScoreNotAboveAnyStoredOneChangesNothing)
{
    TLeaderboardEntries entries = FullList();
    EXPECT_EQ(InsertLeaderboardEntry(entries, "new", 1000), -1);
    EXPECT_EQ(entries, FullList());

    TLeaderboardEntries empty;
    EXPECT_EQ(InsertLeaderboardEntry(empty, "zero", 0), -1);
    EXPECT_EQ(FormatLeaderboard(empty), "");
}

TEST(InsertLeaderboardEntry, ControlCharactersInTheNameCannotBreakTheFileApart)
{
    TLeaderboardEntries entries;
    // Outer blanks are trimmed, and CR, LF and tab each become a space: " Ann\r\n123\tX " turns
    // into "Ann  123 X".
    InsertLeaderboardEntry(entries, " Ann\r\n123\tX ", 500);
    EXPECT_EQ(FormatLeaderboard(entries), "Ann  123 X\r\n500\r\n");
    EXPECT_EQ(ParseLeaderboard(FormatLeaderboard(entries)), entries);
}

// A zero score marks an empty slot, so its name is hidden even when set.
TEST(LeaderboardRowTexts, EmptySlotShowsNothing)
{
    EXPECT_EQ(LeaderboardRowTexts({"ghost", 0}).Name, "");
    EXPECT_EQ(LeaderboardRowTexts({"ghost", 0}).Score, "");
    EXPECT_EQ(LeaderboardRowTexts({"Ann", 4000}).Name, "Ann");
    EXPECT_EQ(LeaderboardRowTexts({"Ann", 4000}).Score, "4000");
}
