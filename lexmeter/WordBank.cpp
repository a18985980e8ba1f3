#include "WordBank.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "UnsharedFile.h"
#include "WordBankCodec.h"

const char* const WordBankFileName = "Kestrum.dat";
const char* const WordBankErrorText = "系统文件出错！！！";
const char* const WordBankErrorCaption = "信息";

namespace {

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

// Reads the stored record of a rank; false when the file holds no full
// record there (a rank beyond the last record, or below 1).
bool ReadRecord(std::FILE* file, int32_t rank, TWordRecord& record)
{
    if (rank < 1)
        return false;
    const int64_t offset = RecordOffset(rank);
    // long is 32 bits on Windows; an offset it cannot hold lies far beyond
    // any word bank.
    if (offset > static_cast<int64_t>(0x7FFFFFFF))
        return false;
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0)
        return false;
    return std::fread(record.data(), 1, record.size(), file) == record.size();
}

// Reads the rows of a page in order until one fails; returns how many were
// read. The file is closed on return.
int32_t ReadRows(const std::string& path, const int32_t* ranks, int32_t n, std::string* words)
{
    const TFile file(OpenUnsharedForReading(path));
    if (!file)
        return 0;
    int32_t row = 0;
    TWordRecord record;
    for (; row < n && ReadRecord(file.get(), ranks[row], record); ++row) {
        ScrambleRecord(record, ranks[row]);
        words[row] = RecordWord(record);
    }
    return row;
}

} // namespace

std::string WordBankPath(const std::string& programDir)
{
    return programDir + "\\" + WordBankFileName;
}

TWordBank::TWordBank(std::string path, TMessageSink& messages, bool& ok)
    : Path_(std::move(path)), Messages_(messages), Ok_(ok)
{}

void TWordBank::ReadWords(const int32_t* ranks, int32_t n, std::string* words)
{
    if (ReadRows(Path_, ranks, n, words) >= n)
        return;
    // The rows not reached keep their words; the flag is never set again.
    Ok_ = false;
    Messages_.ShowMessage(WordBankErrorText, WordBankErrorCaption);
}
