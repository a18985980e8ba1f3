#pragma once
// The record format of the word bank Kestrum.dat: one 20-byte record per
// frequency rank, rank 1 first, no header. A stored record is the plain one
// XOR the scramble key XOR a mask byte that depends on the rank alone, so the
// word list cannot be read as plain text. Shared by the word-bank maker and
// the test program's reader: both must scramble alike.

#include <array>
#include <cstdint>
#include <string>

#include "Error.h"

constexpr int32_t WordRecordSize = 20;
using TWordRecord = std::array<uint8_t, WordRecordSize>;

// Ranks that differ by this share a mask byte.
constexpr int32_t MaskPeriod = 1024;

// A word that no record can hold so that it reads back unchanged.
class EWordRecordError : public EError {
public:
    using EError::EError;
};

// Byte offset of the record of rank (1-based) from the start of the file.
int64_t RecordOffset(int32_t rank);

// The mask byte of a rank.
uint8_t RecordMask(int32_t rank);

// Turns a plain record into its stored form, and a stored one back: XOR is
// its own inverse.
void ScrambleRecord(TWordRecord& record, int32_t rank);

// The plain record of a word: 1 to 20 printable ASCII characters without
// leading or trailing blanks, padded with blanks. Throws EWordRecordError
// for any other word.
TWordRecord PlainRecord(const std::string& word);

// The word in a plain record: every leading and trailing byte of value 0x20
// or less (blanks, NULs and other control bytes) removed.
std::string RecordWord(const TWordRecord& plain);
