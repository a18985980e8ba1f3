/*
 * Exercises the block head codec and ReadDataBlock through in-memory files, using fixtures from
 * BlockBuilder. The tests check that compressed and raw blocks read back correctly in sequence and
 * that every mismatch surfaces as EZlibDataError with one message. They also check that a file
 * ending early is an EInOutError, and that the reader takes only the head before refusing a wrong
 * size. TCountingFile wraps the memory file to count the bytes a read takes.
 */
#include "DataBlock.h"

#include "BlockBuilder.h"
#include "MemoryFile.h"
#include "ZlibStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts how many bytes a reader took from the file.
class TCountingFile : public TMemoryDataFile {
public:
    using TMemoryDataFile::TMemoryDataFile;
    // Counts only what the memory file really delivered, so a request past the end adds just the
    // bytes that were left.
    size_t Read(void* buffer, size_t count) override
    {
        size_t read = TMemoryDataFile::Read(buffer, count);
        BytesRead += read;
        return read;
    }
    size_t BytesRead = 0;
};

uint32_t ChecksumOf(const TBytes& bytes)
{
    return Adler32(1, bytes.data(), bytes.size());
}

TEST(BlockHeadTest, HeadChecksumCoversTheTwelveBytesAfterIt)
{
    // A stored size of -1 marks a raw block. The 12 bytes after the head checksum hold the three
    // fields in little-endian order: -1 as FF FF FF FF, 12 as 0C 00 00 00, and the checksum low
    // byte first.
    auto head = EncodeBlockHead(-1, 12, 0xDEADBEEF);
    TBlockHead decoded = DecodeBlockHead(head.data());
    EXPECT_EQ(decoded.StoredSize, -1);
    EXPECT_EQ(decoded.Size, 12);
    EXPECT_EQ(decoded.Checksum, 0xDEADBEEFu);
    EXPECT_EQ(decoded.HeadChecksum, Adler32(1, head.data() + 4, 12));
    EXPECT_EQ(TBytes(head.begin() + 4, head.end()),
              (TBytes{0xFF, 0xFF, 0xFF, 0xFF, 12, 0, 0, 0, 0xEF, 0xBE, 0xAD, 0xDE}));
}

TEST(ReadDataBlockTest, CompressedAndRawBlocksFollowEachOther)
{
    TBytes header = VariedBytes(434, 1);
    TBytes location = {1, 0, 0, 0, 1, 0, 0, 0, 12, 0, 0, 0};
    TBytes text = VariedBytes(100000, 2);
    // The trailing "END" shows that each read leaves the file right after its block, having taken
    // nothing of the next one.
    TBytes file = Concat({CompressedBlock(header), RawBlock(location), CompressedBlock(text), ToBytes("END")});
    TMemoryDataFile data(file);

    uint8_t headerOut[434];
    ReadDataBlock(data, headerOut, 434);
    EXPECT_EQ(TBytes(headerOut, headerOut + 434), header);
    uint8_t locationOut[12];
    ReadDataBlock(data, locationOut, 12);
    EXPECT_EQ(TBytes(locationOut, locationOut + 12), location);
    std::string textOut = ReadDataBlock(data, 100000);
    EXPECT_EQ(textOut, std::string(text.begin(), text.end()));
    char end[3];
    ASSERT_EQ(data.Read(end, 3), 3u);
    EXPECT_EQ(std::string(end, 3), "END");
}

TEST(ReadDataBlockTest, EveryMismatchIsReportedAsCorrupt)
{
    TBytes contents = VariedBytes(95, 4);
    TBytes more = VariedBytes(96, 4); // the same 95 bytes and one more
    TBytes stream = ZlibStream(contents);
    TBytes longStream = ZlibStream(more);
    // shortStream decompresses to the first 94 bytes, one short of the size its head will claim.
    TBytes shortStream = ZlibStream(TBytes(contents.begin(), contents.end() - 1));
    TBytes damaged = stream;
    // Byte 5 lies in the deflate data, past the two-byte zlib header.
    damaged[5] ^= 0x55;
    int32_t storedSize = static_cast<int32_t>(stream.size());

    TBytes badHeadChecksum = CompressedBlock(contents);
    badHeadChecksum[0] ^= 0x01;
    // Each block is read as a 95-byte record. Every kind of damage, including a sound 94-byte
    // block, must come out with the same EZlibDataError text.
    const std::pair<const char*, TBytes> cases[] = {
        {"head checksum", badHeadChecksum},
        {"size of another record layout", CompressedBlock(VariedBytes(94, 4))},
        {"contents checksum", BlockWithHead(storedSize, 95, ChecksumOf(contents) + 1, stream)},
        {"stream yields more than the size",
         BlockWithHead(static_cast<int32_t>(longStream.size()), 95, ChecksumOf(contents), longStream)},
        {"stream yields less than the size",
         BlockWithHead(static_cast<int32_t>(shortStream.size()), 95, ChecksumOf(contents), shortStream)},
        {"damaged stream", BlockWithHead(storedSize, 95, ChecksumOf(contents), damaged)},
        {"stored size below -1", BlockWithHead(-2, 95, ChecksumOf(contents), contents)},
        {"raw block with a wrong checksum", BlockWithHead(-1, 95, ChecksumOf(contents) ^ 1, contents)},
    };
    for (const auto& [name, block] : cases) {
        SCOPED_TRACE(name);
        TMemoryDataFile data(block);
        uint8_t out[95];
        try {
            ReadDataBlock(data, out, 95);
            ADD_FAILURE() << "no error";
        } catch (const EZlibDataError& e) {
            EXPECT_STREQ(e.what(), "zlib: Compressed data is corrupted");
        }
    }
}

TEST(ReadDataBlockTest, WrongSizeIsReportedBeforeAnythingIsDecompressed)
{
    // A sound 49-byte block is read as a 64-byte record, with 1000 bytes after it that
    // decompression would start consuming.
    TBytes block = Concat({CompressedBlock(VariedBytes(49, 8)), VariedBytes(1000, 9)});
    TCountingFile data(block);
    uint8_t out[64];
    EXPECT_THROW(ReadDataBlock(data, out, 64), EZlibDataError);
    // Only the head was taken, so the size mismatch was caught before any stream byte was read.
    EXPECT_EQ(data.BytesRead, BlockHeadSize);
}

TEST(ReadDataBlockTest, RawBlockIsReadWithoutTheDecompressorAndChecked)
{
    // Twelve bytes that are no zlib stream at all.
    TBytes location = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x78, 0x9C, 0, 0};
    TBytes block = RawBlock(location);
    TCountingFile data(block);
    uint8_t out[12];
    ReadDataBlock(data, out, 12);
    EXPECT_EQ(TBytes(out, out + 12), location);
    // The reader took the head and exactly the 12 raw bytes.
    EXPECT_EQ(data.BytesRead, BlockHeadSize + 12);
}

TEST(ReadDataBlockTest, FileEndingEarlyIsAnInputOutputError)
{
    TBytes whole = RawBlock(VariedBytes(64, 3));
    TBytes compressed = CompressedBlock(VariedBytes(64, 3));
    // Truncation in the head, in the raw contents and in the last byte of the zlib trailer must
    // each end as EInOutError with the read-beyond-end text, not as a data error.
    const std::pair<const char*, TBytes> cases[] = {
        {"inside the head", TBytes(whole.begin(), whole.begin() + 10)},
        {"inside raw contents", TBytes(whole.begin(), whole.end() - 1)},
        {"inside the stream's trailer", TBytes(compressed.begin(), compressed.end() - 1)},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        TMemoryDataFile data(file);
        uint8_t out[64];
        try {
            ReadDataBlock(data, out, 64);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_STREQ(e.what(), ReadBeyondEndText);
        }
    }
}

// A text block whose head claims 2 GB costs only what the file yields: a
// reader that reserved the stated size first would break the test
// program's allocation bound (AllocationLimit.cpp) and fail here.
TEST(ReadDataBlockTest, AHugeStatedSizeCostsOnlyWhatTheFileYields)
{
    // 0x7FFFFFFF is the largest int32_t, just under 2 GiB.
    const int32_t huge = 0x7FFFFFFF;
    TBytes raw = BlockWithHead(RawBlockStoredSize, huge, 1, VariedBytes(10, 3));
    TMemoryDataFile rawData(raw);
    // The raw contents run out after 10 bytes, so the read stops with an input/output error.
    EXPECT_THROW(ReadDataBlock(rawData, huge), EInOutError);

    TBytes stream = ZlibStream(VariedBytes(1000, 3));
    TBytes compressed = BlockWithHead(static_cast<int32_t>(stream.size()), huge, 1, stream);
    TMemoryDataFile compressedData(compressed);
    // The stream ends after 1000 bytes of content, far below the stated size, which is a data
    // error.
    EXPECT_THROW(ReadDataBlock(compressedData, huge), EZlibDataError);
}

} // namespace
