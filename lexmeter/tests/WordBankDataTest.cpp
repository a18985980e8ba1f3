// The shipped word list and the word bank the build makes from it.

#include "WordBank.h"
#include "WordBankCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "WordBankTestSupport.h"

namespace {

// The session's rank range reaches this far.
constexpr size_t TopRank = 16000;

// One word per line, line i being rank i. A file that cannot be opened gives an empty list,
// because the first getline already fails.
std::vector<std::string> ShippedList()
{
    std::ifstream in(LEX_WORD_LIST);
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);)
        words.push_back(line);
    return words;
}

TEST(WordBankData, ListCoversTheWholeRankRange)
{
    // Each rank the session can reach must have a listed word.
    EXPECT_GE(ShippedList().size(), TopRank);
}

TEST(WordBankData, EveryListedWordFitsARecordAndReadsBack)
{
    std::set<std::string> seen;
    for (const std::string& word : ShippedList()) {
        // Each word must be 1 to 20 printable ASCII bytes with no blank, so it fills at most one
        // record. This is stricter than PlainRecord, which also takes inner blanks.
        ASSERT_GE(word.size(), 1u);
        ASSERT_LE(word.size(), 20u) << word;
        for (const char c : word)
            ASSERT_TRUE(c > 0x20 && c < 0x7F) << "\"" << word << "\"";
        // A word listed twice would make two ranks read the same.
        EXPECT_TRUE(seen.insert(word).second) << "listed twice: " << word;
    }
}

TEST(WordBankData, WordBankReadsBackAsTheList)
{
    const std::vector<std::string> list = ShippedList();
    // The bank is nothing but one record per listed word, with no header and no tail, so its size
    // is the word count times WordRecordSize.
    ASSERT_EQ(std::filesystem::file_size(LEX_WORD_BANK), list.size() * WordRecordSize);

    TRecordingSink messages;
    bool ok = true;
    TWordBank bank(LEX_WORD_BANK, messages, ok);
    std::vector<std::string> read(list.size());
    std::vector<int32_t> ranks(list.size());
    // Ranks count from 1, so ranks[i] = i + 1 addresses list[i].
    for (size_t i = 0; i < ranks.size(); ++i)
        ranks[i] = static_cast<int32_t>(i + 1);
    // Page by page, as the test program reads it.
    for (size_t first = 0; first < list.size(); first += 10) {
        // The last page can be shorter. With 16003 words, the page at 16000 reads 3.
        const int32_t n = static_cast<int32_t>(std::min<size_t>(10, list.size() - first));
        bank.ReadWords(&ranks[first], n, &read[first]);
    }
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_TRUE(ok);
    // Both vectors have the same length, so mismatch stays in range. A difference is reported by
    // its 1-based rank.
    const auto differ = std::mismatch(read.begin(), read.end(), list.begin());
    EXPECT_TRUE(differ.first == read.end()) << "rank " << (differ.first - read.begin()) + 1 << " reads \""
                                            << *differ.first << "\", listed \"" << *differ.second << "\"";
}

} // namespace
