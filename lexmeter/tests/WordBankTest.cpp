/*
 * Tests the word-bank codec and the page reader. The codec tests check several things: scrambling
 * with a rank's mask undoes itself, masks repeat every MaskPeriod ranks and vary within one,
 * records lie back to back from rank one, and words are padded on the way in and stripped on the
 * way out. Each reader test writes a bank into its own scratch directory through WriteBank, opens
 * a TWordBank with a recording sink and an Ok flag, and reads pages of ranks. They check that a
 * failed read stops the page at that row, shows one message, clears the flag for good, and leaves
 * no file open.
 */
#include "WordBank.h"
#include "WordBankCodec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "WordBankTestSupport.h"

namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

// Open file descriptors of this process, where the system can tell.
int OpenFileCount()
{
#ifdef __linux__
    // One entry per open descriptor; only comparisons between two counts are used.
    const fs::directory_iterator fds("/proc/self/fd");
    return static_cast<int>(std::distance(fs::begin(fds), fs::end(fds)));
#else
    // Here every call gives 0, so comparing two counts always holds.
    return 0;
#endif
}

// Copies at most record.size() bytes. A shorter input leaves the rest as NUL bytes, and a longer
// one is cut.
TWordRecord RawRecord(const std::string& bytes)
{
    TWordRecord record{};
    std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), record.size()), record.begin());
    return record;
}

// ---- codec ----

TEST(WordBankCodec, ScrambleTwiceGivesThePlainRecordBack)
{
    // The shortest word, a word with an inner blank, the longest word of 20 letters, and
    // punctuation.
    const std::vector<std::string> words = {"a", "the", "ice cream", "abcdefghijklmnopqrst", "~!{}"};
    // Ranks on both sides of 1024 and at the ends of the int32 range.
    const std::vector<int32_t> ranks = {1, 2, 255, 1023, 1024, 1025, 16000, INT32_MAX};
    for (const std::string& word : words) {
        for (const int32_t rank : ranks) {
            const TWordRecord plain = PlainRecord(word);
            TWordRecord stored = plain;
            ScrambleRecord(stored, rank);
            // No rank's mask may leave a record as it was.
            EXPECT_NE(stored, plain) << word << " at rank " << rank;
            ScrambleRecord(stored, rank);
            // The same rank scrambles a second time back to the plain record, so ScrambleRecord
            // both writes and reads.
            EXPECT_EQ(stored, plain) << word << " at rank " << rank;
            EXPECT_EQ(RecordWord(stored), word);
        }
    }
}

TEST(WordBankCodec, RanksOneMaskPeriodApartShareTheMask)
{
    // Checks ranks 1 to 3 * MaskPeriod, each against the rank one period later.
    for (int32_t rank = 1; rank <= 3 * MaskPeriod; ++rank)
        ASSERT_EQ(RecordMask(rank), RecordMask(rank + MaskPeriod)) << "rank " << rank;
}

TEST(WordBankCodec, MasksVaryWithinAPeriod)
{
    std::set<uint8_t> masks;
    // At least 200 of the 256 byte values must turn up within one period.
    for (int32_t rank = 1; rank <= MaskPeriod; ++rank)
        masks.insert(RecordMask(rank));
    // A mask that hardly changes would leave the key alone to hide the words.
    EXPECT_GE(masks.size(), 200u);
}

TEST(WordBankCodec, RecordsFollowEachOtherFromRankOne)
{
    // The offset is (rank - 1) * 20. Rank 16000 gives 15999 * 20 = 319980. INT32_MAX is computed
    // in 64 bits because its offset passes the int32 range.
    EXPECT_EQ(RecordOffset(1), 0);
    EXPECT_EQ(RecordOffset(2), 20);
    EXPECT_EQ(RecordOffset(16000), 319980);
    EXPECT_EQ(RecordOffset(INT32_MAX), int64_t{INT32_MAX - 1} * 20);
}

TEST(WordBankCodec, PlainRecordPadsWithBlanks)
{
    // Three letters plus 17 blanks fill the 20 bytes; a 20-letter word needs no padding.
    EXPECT_EQ(PlainRecord("cat"), RawRecord("cat                 "));
    EXPECT_EQ(PlainRecord("abcdefghijklmnopqrst"), RawRecord("abcdefghijklmnopqrst"));
}

TEST(WordBankCodec, PlainRecordRefusesWordsThatWouldNotReadBack)
{
    // The empty word, 21 letters, a tab, an inner NUL, a byte above 0x7F, DEL, and a leading or
    // trailing blank: PlainRecord must throw EWordRecordError for each.
    const std::vector<std::string> refused = {
        "", "abcdefghijklmnopqrstu", "tab\tbed", std::string("nul\0x", 5), "caf\xE9", "\x7F", " lead", "trail ",
    };
    for (const std::string& word : refused)
        EXPECT_THROW(PlainRecord(word), EWordRecordError) << "\"" << word << "\"";
}

TEST(WordBankCodec, RecordWordStripsPaddingOfAnyControlByte)
{
    struct TCase {
        std::string Bytes;
        std::string Word;
    };
    // Bytes 0x00 to 0x20 at either end are stripped. Inner blanks and bytes of 0x80 and above
    // stay.
    const std::vector<TCase> cases = {
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        {"word", "word"}, // NUL padding
        {"word                ", "word"},
        {"   word", "word"},
        {std::string("\0\0\x1F\x20word\x01\x20\x10", 11), "word"},
        {"ice cream", "ice cream"},
        {"\xB0\xA1", "\xB0\xA1"}, // bytes above 0x7F are text, not padding
        {"", ""},
        {"                    ", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RecordWord(RawRecord(c.Bytes)), c.Word) << "\"" << c.Bytes << "\"";
}

// ---- reader ----

// Each test gets a fresh directory; the word bank in it is written from plain
// records, record i + 1 being rank i + 1. Nothing may be left behind.
class WordBankReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test's directory is unique, so tests running side by side do not share a bank file.
        Dir = FreshTestDirectory("lexwordbank_");
        Path = (Dir / "Kestrum.dat").string();
    }

    void TearDown() override
    {
        // An entry whose name begins with the directory's name, created beside it, fails the test;
        // TakeEntriesBeside also removes it.
        EXPECT_THAT(TakeEntriesBeside(Dir), IsEmpty());
        fs::remove_all(Dir);
    }

    // Record i is scrambled with rank i + 1, so rank r sits at offset (r - 1) * 20. The tail is
    // written raw, without scrambling, for example as a partial record.
    void WriteBank(const std::vector<TWordRecord>& plainRecords, const std::string& tail = "")
    {
        std::ofstream out(Path, std::ios::binary);
        for (size_t i = 0; i < plainRecords.size(); ++i) {
            TWordRecord stored = plainRecords[i];
            ScrambleRecord(stored, static_cast<int32_t>(i + 1));
            out.write(reinterpret_cast<const char*>(stored.data()), stored.size());
        }
        out << tail;
    }

    // PlainRecord throws on a word it refuses, so only valid words reach the file.
    void WriteWords(const std::vector<std::string>& words)
    {
        std::vector<TWordRecord> records;
        for (const std::string& word : words)
            records.push_back(PlainRecord(word));
        WriteBank(records);
    }

    // Rows 0..9 hold "old0".."old9" before the read.
    static std::array<std::string, 10> OldPage()
    {
        // Rows that keep their old text show which rows a read left alone.
        std::array<std::string, 10> page;
        for (size_t i = 0; i < page.size(); ++i)
            page[i] = "old" + std::to_string(i);
        return page;
    }

    fs::path Dir;
    std::string Path;
    TRecordingSink Messages;
    // Passed by reference to each TWordBank; the tests expect a failed read to set it false.
    bool Ok = true;
};

TEST_F(WordBankReader, PathIsTheProgramDirectoryAndTheFileName)
{
    // Joined with a backslash whatever the host system is.
    EXPECT_EQ(WordBankPath("C:\\Programs\\Lexigage"), "C:\\Programs\\Lexigage\\Kestrum.dat");
}

TEST_F(WordBankReader, ReadsEachRowByItsRank)
{
    WriteWords({"the", "of", "and", "abcdefghijklmnopqrst", "to"});
    TWordBank bank(Path, Messages, Ok);
    // Ranks come out of order and repeat; each row is read on its own.
    const std::array<int32_t, 6> ranks = {1, 5, 4, 1, 2, 3};
    std::array<std::string, 6> words;
    bank.ReadWords(ranks.data(), 6, words.data());
    const std::array<std::string, 6> expected = {"the", "to", "abcdefghijklmnopqrst", "the", "of", "and"};
    EXPECT_EQ(words, expected);
    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_TRUE(bank.Ok());
}

TEST_F(WordBankReader, StripsBlankAndControlPaddingOnBothSides)
{
    // The first record is NUL-padded, the second has blanks and control bytes on both sides, and
    // the third is all blanks.
    WriteBank({RawRecord("word"), RawRecord("  \x01\x1Fsecond  "), RawRecord(std::string(20, ' '))});
    TWordBank bank(Path, Messages, Ok);
    const std::array<int32_t, 3> ranks = {1, 2, 3};
    // Starting from "x" shows that an all-blank record overwrites its row with the empty string.
    std::array<std::string, 3> words = {"x", "x", "x"};
    bank.ReadWords(ranks.data(), 3, words.data());
    const std::array<std::string, 3> expected = {"word", "second", ""};
    EXPECT_EQ(words, expected);
}

TEST_F(WordBankReader, MissingFileLeavesThePageEmptyAndSaysSoOnce)
{
    // Nothing was written, so no file exists at Path.
    TWordBank bank(Path, Messages, Ok);
    const std::array<int32_t, 10> ranks = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::array<std::string, 10> words;
    bank.ReadWords(ranks.data(), 10, words.data());
    EXPECT_EQ(words, (std::array<std::string, 10>{}));
    // One message for the whole page, not one per row.
    ASSERT_EQ(Messages.Shown.size(), 1u);
    // The text and caption are compared byte for byte.
    EXPECT_EQ(Messages.Shown[0].first, "\xCF\xB5\xCD\xB3\xCE\xC4\xBC\xFE\xB3\xF6\xB4\xED\xA3\xA1\xA3\xA1\xA3\xA1");
    EXPECT_EQ(Messages.Shown[0].second, "\xD0\xC5\xCF\xA2");
    EXPECT_FALSE(Ok);
    EXPECT_FALSE(bank.Ok());
}

// A page stops at the first row it cannot read: earlier rows have their new
// words, the rest keep their old ones.
TEST_F(WordBankReader, UnreadableRankStopsThePageThere)
{
    struct TCase {
        const char* Name;
        int32_t BadRank;
    };
    // The file is 5 * 20 + 7 = 107 bytes. Rank 6 needs bytes 100 to 119, but only 7 of them exist;
    // rank 7 starts at 120, past the end.
    const std::vector<TCase> cases = {
        {"partial record after the last full one", 6},
        {"past the end of the file", 7},
        {"far beyond the file", 16000},
        {"largest rank", INT32_MAX},
        {"rank zero", 0},
        {"negative rank", -3},
    };
    WriteBank({PlainRecord("one"), PlainRecord("two"), PlainRecord("three"), PlainRecord("four"), PlainRecord("five")},
              "partial");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Reset for each case, and each case opens a fresh bank.
        Messages.Shown.clear();
        Ok = true;
        TWordBank bank(Path, Messages, Ok);
        // The bad rank is in row 3. Rows 4 to 9 keep their old words even though their ranks can
        // be read.
        const std::array<int32_t, 10> ranks = {3, 1, 2, c.BadRank, 4, 5, 1, 2, 3, 4};
        std::array<std::string, 10> words = OldPage();
        bank.ReadWords(ranks.data(), 10, words.data());
        const std::array<std::string, 10> expected = {"three", "one",  "two",  "old3", "old4",
                                                      "old5",  "old6", "old7", "old8", "old9"};
        EXPECT_EQ(words, expected);
        EXPECT_EQ(Messages.Shown.size(), 1u);
        EXPECT_FALSE(bank.Ok());
    }
}

TEST_F(WordBankReader, FlagStaysClearedAfterLaterGoodReads)
{
    WriteWords({"one", "two", "three"});
    TWordBank bank(Path, Messages, Ok);
    const std::array<int32_t, 2> bad = {1, 4};
    std::array<std::string, 2> words;
    bank.ReadWords(bad.data(), 2, words.data());
    ASSERT_FALSE(bank.Ok());

    const std::array<int32_t, 2> good = {3, 2};
    // Later good pages still read their words, but they add no message and leave the flag false.
    bank.ReadWords(good.data(), 2, words.data());
    const std::array<std::string, 2> expected = {"three", "two"};
    EXPECT_EQ(words, expected);
    EXPECT_EQ(Messages.Shown.size(), 1u);
    EXPECT_FALSE(bank.Ok());
    EXPECT_FALSE(Ok);
}

TEST_F(WordBankReader, FileIsClosedAfterAFailedRead)
{
    WriteWords({"one", "two"});
    // Counted before the bank exists, so the bank may not keep the file open between reads.
    const int openBefore = OpenFileCount();
    {
        TWordBank bank(Path, Messages, Ok);
        const std::array<int32_t, 2> ranks = {1, 3};
        std::array<std::string, 2> words;
        bank.ReadWords(ranks.data(), 2, words.data());
        ASSERT_EQ(Messages.Shown.size(), 1u);
        EXPECT_EQ(OpenFileCount(), openBefore);
        // Windows refuses to delete or replace a file that is still open.
        fs::rename(Path, Path + ".moved");
        fs::remove(Path + ".moved");
        // A new file at the same path; the next read must see its word, so each read opens the
        // path anew.
        WriteWords({"new"});
        const std::array<int32_t, 1> first = {1};
        bank.ReadWords(first.data(), 1, words.data());
        EXPECT_EQ(words[0], "new");
    }
    // The good read after the failure adds no second message.
    EXPECT_EQ(Messages.Shown.size(), 1u);
}

#ifdef _WIN32
TEST_F(WordBankReader, FileThatAnotherProgramHasOpenIsNotRead)
{
    WriteWords({"one", "two"});
    TWordBank bank(Path, Messages, Ok);
    const std::array<int32_t, 1> ranks = {1};
    std::array<std::string, 1> words = {"old"};
    {
        // A second open handle makes the bank's read fail, so the row keeps "old" and a message is
        // shown.
        std::ifstream other(Path, std::ios::binary);
        ASSERT_TRUE(other.is_open());
        bank.ReadWords(ranks.data(), 1, words.data());
    }
    EXPECT_EQ(words[0], "old");
    EXPECT_EQ(Messages.Shown.size(), 1u);
    // Once that handle is closed, a later read succeeds again.
    bank.ReadWords(ranks.data(), 1, words.data());
    EXPECT_EQ(words[0], "one");
}
#endif

} // namespace
