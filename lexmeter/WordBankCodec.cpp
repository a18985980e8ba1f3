/*
 * Maps a frequency rank to its record's file offset and mask byte, scrambles and unscrambles
 * records by XOR with a fixed key and that mask, and turns words into blank-padded plain records
 * and back. Compile-time checks tie the key's length to the record size and keep every key byte
 * printable. PlainRecord rejects any word that RecordWord would not give back unchanged, so a
 * record made from a word reads back as that word.
 */
#include "WordBankCodec.h"

#include <cmath>

namespace {

// Serves byte k of every record. Any 20 printable ASCII characters would
// do; the maker and the reader only have to agree.
constexpr char ScrambleKey[] = "q7#Vb!x2Lm@9Zr$e5Kt&";
static_assert(sizeof ScrambleKey - 1 == WordRecordSize, "the key covers one record");

constexpr bool IsPrintableKey(const char* key)
{
    // Every key byte must lie in 0x21 to 0x7E, which also excludes the blank.
    for (; *key != '\0'; ++key) {
        if (*key < 0x21 || *key > 0x7E)
            return false;
    }
    return true;
}
static_assert(IsPrintableKey(ScrambleKey), "the key is printable ASCII");

constexpr uint8_t PaddingByte = 0x20;

bool IsPadding(uint8_t byte)
{
    // Blanks and every control byte, NUL included, count as padding when a word is trimmed.
    return byte <= 0x20;
}

} // namespace

int64_t RecordOffset(int32_t rank)
{
    // Rank 1 starts at offset 0 and rank 3 at 40; a rank of 0 or below gives a negative offset,
    // which callers must reject.
    return (static_cast<int64_t>(rank) - 1) * WordRecordSize;
}

uint8_t RecordMask(int32_t rank)
{
    static_assert((MaskPeriod & (MaskPeriod - 1)) == 0, "the period is a power of two");
    // The unsigned view makes the reduction well defined for any int32.
    const uint32_t reduced = static_cast<uint32_t>(rank) % MaskPeriod;
    // Adding 1 keeps the logarithm's argument positive even for a reduced rank of 0.
    const long double n = static_cast<long double>(reduced) + 1.0L;
    const long double value = 211.7L * logl(n * 2.7L) + 89.3L * sqrtl(n * 5.3L);
    // The value is rounded to the nearest integer and only its low eight bits are kept.
    return static_cast<uint8_t>(static_cast<int64_t>(nearbyintl(value)) & 0xFF);
}

void ScrambleRecord(TWordRecord& record, int32_t rank)
{
    const uint8_t mask = RecordMask(rank);
    // Byte k uses key byte k and the rank's one mask, so applying this twice restores the record.
    for (int32_t k = 0; k < WordRecordSize; ++k)
        record[k] ^= static_cast<uint8_t>(ScrambleKey[k]) ^ mask;
}

TWordRecord PlainRecord(const std::string& word)
{
    if (word.empty() || word.size() > static_cast<size_t>(WordRecordSize))
        throw EWordRecordError("\"" + word + "\": a word has 1 to 20 characters");
    for (const char c : word) {
        if (c < 0x20 || c > 0x7E)
            throw EWordRecordError("\"" + word + "\": only printable ASCII characters are allowed");
    }
    // Blanks at either end would be taken for padding and trimmed on reading.
    if (word.front() == ' ' || word.back() == ' ')
        throw EWordRecordError("\"" + word + "\": leading or trailing blanks would be lost");
    TWordRecord record;
    // Unused bytes are blanks, which RecordWord strips again.
    record.fill(PaddingByte);
    for (size_t i = 0; i < word.size(); ++i)
        record[i] = static_cast<uint8_t>(word[i]);
    return record;
}

std::string RecordWord(const TWordRecord& plain)
{
    size_t begin = 0;
    size_t end = plain.size();
    // A record of nothing but padding gives an empty word.
    while (begin < end && IsPadding(plain[begin]))
        ++begin;
    while (end > begin && IsPadding(plain[end - 1]))
        --end;
    return std::string(plain.begin() + begin, plain.begin() + end);
}
