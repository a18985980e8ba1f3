/*
 * Turns a word list into the word bank file. StoredRecords builds one fixed record per word with
 * PlainRecord and scrambles it with the word's 1-based rank. WriteRecords writes the records back
 * to back. WriteWordBank builds every record before touching the disk, then writes to path plus
 * ".tmp" and renames that file over path.
 */
#include "WordBankWriter.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "WordBankCodec.h"

namespace {

std::vector<TWordRecord> StoredRecords(const std::vector<std::string>& words)
{
    if (words.empty())
        throw EWordRecordError("the list holds no word");
    std::vector<TWordRecord> records;
    records.reserve(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        const int32_t rank = static_cast<int32_t>(i + 1);
        try {
            records.push_back(PlainRecord(words[i]));
        } catch (const EWordRecordError& error) {
            // A failing third word, for example, gives "rank 3: " followed by the codec's reason.
            throw EWordRecordError("rank " + std::to_string(rank) + ": " + error.what());
        }
        ScrambleRecord(records.back(), rank);
    }
    return records;
}

void WriteRecords(const std::vector<TWordRecord>& records, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        throw EWordBankWriteError("cannot create " + path);
    bool written = true;
    for (const TWordRecord& record : records)
        written = written && std::fwrite(record.data(), 1, record.size(), file) == record.size();
    // fclose is called first, so the file is closed even after a failed write.
    written = std::fclose(file) == 0 && written;
    if (!written)
        throw EWordBankWriteError("cannot write " + path);
}

} // namespace

std::vector<std::string> ReadWordList(std::istream& in)
{
    std::vector<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Empty lines are kept as words, so ranks always match line numbers.
        words.push_back(line);
    }
    return words;
}

void WriteWordBank(const std::vector<std::string>& words, const std::string& path)
{
    const std::vector<TWordRecord> records = StoredRecords(words);
    const std::string temporary = path + ".tmp";
    try {
        WriteRecords(records, temporary);
        std::filesystem::rename(temporary, path);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}
