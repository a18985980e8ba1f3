/*
 * Tests ReadWordList and WriteWordBank. The fixture gives each test a fresh directory and removes
 * it afterwards. Each word takes a 20-byte record, scrambled by rank, and scrambling again with
 * the same rank restores the plain record. A rejected list or a failed write leaves any earlier
 * file unchanged. FileNames checks that no temporary file is left behind in either case.
 */
#include "WordBankWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "WordBankCodec.h"
#include "WordBankTestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(WordList, OneWordALineWithOrWithoutCarriageReturns)
{
    // Covers a CRLF line, an empty line kept as a word and a last line without a newline.
    std::istringstream in("the\nof\r\nand\n\nto");
    const std::vector<std::string> expected = {"the", "of", "and", "", "to"};
    EXPECT_EQ(ReadWordList(in), expected);
}

class WordBankWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dir = FreshTestDirectory("lexmkwordbank_");
        Path = (Dir / "Kestrum.dat").string();
    }

    void TearDown() override { fs::remove_all(Dir); }

    std::string Contents() const
    {
        std::ifstream in(Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> FileNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Dir))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path Dir;
    std::string Path;
};

TEST_F(WordBankWriter, WritesOneScrambledRecordPerRank)
{
    // A 20-letter word and a word with a space are both accepted.
    const std::vector<std::string> words = {"the", "abcdefghijklmnopqrst", "ice cream"};
    WriteWordBank(words, Path);
    const std::string bytes = Contents();
    // Three words at 20 bytes each give 60 bytes.
    ASSERT_EQ(bytes.size(), 60u);
    for (size_t i = 0; i < words.size(); ++i) {
        TWordRecord record;
        std::copy_n(bytes.begin() + i * 20, 20, record.begin());
        EXPECT_NE(record, PlainRecord(words[i]));
        // This relies on scrambling being its own inverse for a given rank.
        ScrambleRecord(record, static_cast<int32_t>(i + 1));
        EXPECT_EQ(record, PlainRecord(words[i]));
    }
    EXPECT_EQ(FileNames(), std::vector<std::string>{"Kestrum.dat"});
}

TEST_F(WordBankWriter, ReplacesAnEarlierWordBank)
{
    WriteWordBank({"old", "older", "oldest"}, Path);
    WriteWordBank({"new"}, Path);
    EXPECT_EQ(Contents().size(), 20u);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"Kestrum.dat"});
}

TEST_F(WordBankWriter, BadWordNamesItsRankAndLeavesTheEarlierFile)
{
    WriteWordBank({"old"}, Path);
    const std::string before = Contents();
    // Each list fails at rank 3: a 21-letter word, a non-ASCII byte and an empty word.
    const std::vector<std::vector<std::string>> lists = {
        {"the", "of", "abcdefghijklmnopqrstu"},
        {"the", "of", "caf\xE9"},
        {"the", "of", ""},
    };
    for (const auto& list : lists) {
        try {
            WriteWordBank(list, Path);
            ADD_FAILURE() << "accepted " << list[2];
        } catch (const EWordRecordError& error) {
            // An rfind at position 0 returning 0 checks that the message starts with the rank.
            EXPECT_EQ(std::string(error.what()).rfind("rank 3: ", 0), 0u) << error.what();
        }
        EXPECT_EQ(Contents(), before);
        EXPECT_EQ(FileNames(), std::vector<std::string>{"Kestrum.dat"});
    }
}

TEST_F(WordBankWriter, EmptyListIsRefused)
{
    EXPECT_THROW(WriteWordBank({}, Path), EWordRecordError);
    EXPECT_TRUE(FileNames().empty());
}

TEST_F(WordBankWriter, UnwritableDestinationIsReported)
{
    // The parent directory does not exist, so creating the temporary file fails and nothing
    // appears in Dir.
    EXPECT_THROW(WriteWordBank({"the"}, (Dir / "missing" / "Kestrum.dat").string()), EWordBankWriteError);
    EXPECT_TRUE(FileNames().empty());
}

} // namespace
