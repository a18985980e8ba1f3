/*
 * Checks the zlib helpers: Adler32 against fixed values, and InflateToSink, which pulls a
 * compressed stream from a TZlibSource up to a stored size, writes what it inflates to a TZlibSink
 * and returns Ok with the Adler-32 of that output. TPieceSource and TRecordingSink sit on either
 * side of it. They cap each read and record the largest request and the largest write, so the
 * tests can check that neither side is handed more than InflateBufferSize at once. A refusing sink
 * is expected to give Ok false, while damaged or unexpected streams are expected to throw
 * EZlibDataError or EZlibInternalError.
 */
#include "ZlibStream.h"

#include "BlockBuilder.h"
#include "MemoryFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>

namespace {

// Turns bytes into a std::string, so that bytes can be compared with the text a TMemorySink fills.
std::string AsString(const TBytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Hands out at most `piece` bytes per call and records the largest request.
class TPieceSource : public TZlibSource {
public:
    // Bytes is held by reference, so the stream must outlive the source; each test keeps it in a
    // local that does.
    TPieceSource(const TBytes& bytes, size_t piece) : Bytes(bytes), Piece(piece) {}
    size_t Read(uint8_t* buffer, size_t count) override
    {
        // Records what was asked for, not what was given, so the caller's buffer size shows even
        // when Piece is smaller.
        LargestRequest = std::max(LargestRequest, count);
        TotalRequested += count;
        // The smallest of the request, the piece cap and what is left; at the end nothing is left
        // and the read returns 0. Example: with Piece 4000, 10 bytes left and a request of 5000,
        // 10 bytes are taken.
        size_t taken = std::min({count, Piece, Bytes.size() - Position});
        std::copy_n(Bytes.begin() + static_cast<ptrdiff_t>(Position), taken, buffer);
        Position += taken;
        return taken;
    }
    const TBytes& Bytes;
    size_t Piece;
    size_t Position = 0;
    size_t LargestRequest = 0;
    size_t TotalRequested = 0;
};

// Accepts every byte it is offered and notes the largest single write.
class TRecordingSink : public TZlibSink {
public:
    size_t Write(const uint8_t* data, size_t count) override
    {
        LargestPiece = std::max(LargestPiece, count);
        Bytes.insert(Bytes.end(), data, data + count);
        return count;
    }
    TBytes Bytes;
    size_t LargestPiece = 0;
};

TEST(Adler32Test, KnownValuesAndIncrementalUpdate)
{
    const std::string text = "Wikipedia";
    EXPECT_EQ(Adler32(1, text.data(), text.size()), 0x11E60398u);
    EXPECT_EQ(Adler32(1, nullptr, 0), 1u);
    // Bytes are taken as unsigned.
    const uint8_t high[] = {0xFF, 0x80};
    // Worked: A = 1 + 0xFF + 0x80 = 0x180 and B = (1 + 0xFF) + 0x180 = 0x280, giving 0x02800180;
    // reading the bytes as signed would make 0xFF count as -1 and change both sums.
    EXPECT_EQ(Adler32(1, high, 2), ((1u + 0xFF + 1 + 0xFF + 0x80) << 16) | (1u + 0xFF + 0x80));
    // Checksumming the first four bytes and passing that value as the start for the rest must
    // equal the one-pass value.
    uint32_t split = Adler32(Adler32(1, text.data(), 4), text.data() + 4, text.size() - 4);
    EXPECT_EQ(split, 0x11E60398u);
}

TEST(InflateToSinkTest, StreamOverManyBuffersComesOutWholeWithItsChecksum)
{
    TBytes contents = VariedBytes(250000, 7);
    TBytes stream = ZlibStream(contents);
    // Piece 1 hands out one byte per read, 4000 gives partial reads, and InflateBufferSize serves
    // each request in full.
    for (size_t piece : {size_t{1}, size_t{4000}, InflateBufferSize}) {
        SCOPED_TRACE(piece);
        TPieceSource source(stream, piece);
        TRecordingSink sink;
        TInflateResult result = InflateToSink(source, static_cast<int64_t>(stream.size()), sink);
        EXPECT_TRUE(result.Ok);
        EXPECT_EQ(result.Checksum, Adler32(1, contents.data(), contents.size()));
        EXPECT_EQ(sink.Bytes, contents);
        // Neither the source nor the sink may be handed more than one buffer's worth at a time.
        EXPECT_LE(source.LargestRequest, InflateBufferSize);
        EXPECT_LE(sink.LargestPiece, InflateBufferSize);
    }
}

TEST(InflateToSinkTest, TakesNoMoreThanTheStoredSizeFromTheSource)
{
    TBytes contents = VariedBytes(70000, 3);
    TBytes stream = ZlibStream(contents);
    TBytes file = Concat({stream, ToBytes("NEXT")});
    TMemoryDataFile data(file);
    // The source reads through the shared data file, so whatever InflateToSink leaves unread is
    // still there for the read below.
    TFileSource source(data);
    std::string out;
    TMemorySink sink(out, UnlimitedSink);
    ASSERT_TRUE(InflateToSink(source, static_cast<int64_t>(stream.size()), sink).Ok);
    EXPECT_EQ(out, AsString(contents));
    char next[4];
    // Finding NEXT right here shows the inflater took exactly stream.size() bytes and no more.
    ASSERT_EQ(data.Read(next, 4), 4u);
    EXPECT_EQ(std::string(next, 4), "NEXT");
}

TEST(InflateToSinkTest, LimitedSinkRefusingBytesGivesFailure)
{
    TBytes contents = VariedBytes(50000, 11);
    TBytes stream = ZlibStream(contents);
    struct TCase {
        int64_t Limit;
        bool Ok;
    };
    // One byte short of the 50000-byte output fails, the exact size succeeds, a zero limit fails,
    // and UnlimitedSink succeeds.
    for (TCase c : {TCase{49999, false}, TCase{50000, true}, TCase{0, false}, TCase{UnlimitedSink, true}}) {
        SCOPED_TRACE(c.Limit);
        TPieceSource source(stream, stream.size());
        TMemoryOutputFile file;
        TFileSink sink(file, c.Limit);
        EXPECT_EQ(InflateToSink(source, static_cast<int64_t>(stream.size()), sink).Ok, c.Ok);
        // The file holds exactly as much as the limit let through: 49999 bytes for the first case
        // and none for the zero limit.
        size_t expected = c.Limit == UnlimitedSink ? contents.size() : static_cast<size_t>(c.Limit);
        EXPECT_EQ(file.Bytes, TBytes(contents.begin(), contents.begin() + static_cast<ptrdiff_t>(expected)));
    }
}

TEST(InflateToSinkTest, DamagedStreamsRaiseTheDataError)
{
    TBytes contents = VariedBytes(40000, 5);
    TBytes good = ZlibStream(contents);
    TBytes badHeader = good;
    // zlib's two header bytes form a number that must be a multiple of 31; flipping the low bit
    // changes it by one and breaks that.
    badHeader[1] ^= 0x01; // header check bits
    TBytes badTrailer = good;
    badTrailer.back() ^= 0x01; // stored Adler-32
    TBytes gzip = good;
    gzip[0] = 0x1F;
    gzip[1] = 0x8B;
    // Bytes after the end marker inside the stored size, in the same input
    // buffer and in a later one.
    TBytes junkNear = Concat({ZlibStream(ToBytes("short")), ToBytes("junk")});
    // The zero padding is longer than one input buffer, so some of the junk only arrives in a read
    // after the one holding the end marker.
    TBytes junkFar = Concat({good, TBytes(InflateBufferSize + 10, 0)});
    const std::pair<const char*, TBytes> cases[] = {{"header check", badHeader},
                                                    {"trailer", badTrailer},
                                                    {"gzip header", gzip},
                                                    {"junk in the same buffer", junkNear},
                                                    {"junk in a later buffer", junkFar}};
    for (const auto& [name, stream] : cases) {
        SCOPED_TRACE(name);
        TPieceSource source(stream, stream.size());
        TRecordingSink sink;
        try {
            InflateToSink(source, static_cast<int64_t>(stream.size()), sink);
            ADD_FAILURE() << "no error";
        } catch (const EZlibDataError& e) {
            // Every kind of damage must give the same message.
            EXPECT_STREQ(e.what(), "zlib: Compressed data is corrupted");
        }
    }
}

TEST(InflateToSinkTest, UnexpectedCodeRaisesTheInternalErrorWithItsCode)
{
    // A stream that asks for a preset dictionary: inflate answers Z_NEED_DICT.
    const std::string dictionary = "dictionary";
    // Value-initialised, so zalloc, zfree and opaque are null and zlib uses its default allocator.
    z_stream deflater{};
    ASSERT_EQ(deflateInit(&deflater, 9), Z_OK);
    ASSERT_EQ(deflateSetDictionary(&deflater, reinterpret_cast<const Bytef*>(dictionary.data()),
                                   static_cast<uInt>(dictionary.size())),
              Z_OK);
    TBytes contents = ToBytes("dictionary words");
    // 256 bytes are ample for this 16-byte text, so one Z_FINISH call ends the stream; resize then
    // trims the buffer to what deflate wrote.
    TBytes stream(256);
    deflater.next_in = contents.data();
    deflater.avail_in = static_cast<uInt>(contents.size());
    deflater.next_out = stream.data();
    deflater.avail_out = static_cast<uInt>(stream.size());
    ASSERT_EQ(deflate(&deflater, Z_FINISH), Z_STREAM_END);
    stream.resize(deflater.total_out);
    deflateEnd(&deflater);

    TPieceSource source(stream, stream.size());
    TRecordingSink sink;
    try {
        InflateToSink(source, static_cast<int64_t>(stream.size()), sink);
        FAIL() << "no error";
    } catch (const EZlibInternalError& e) {
        EXPECT_EQ(e.Code, Z_NEED_DICT);
        // Z_NEED_DICT is 2 in zlib, and the message carries that code.
        EXPECT_STREQ(e.what(), "zlib: Internal error. Code 2");
    }
}

TEST(InflateToSinkTest, BudgetEndsTheLoopBeforeTheStreamEnds)
{
    // The decompressor stops where the stored size stops; what came out so far
    // is delivered and checksummed, and the caller judges it.
    TBytes contents = VariedBytes(100000, 9);
    TBytes stream = ZlibStream(contents);
    // For the budgets 0 and -5 the source must not be asked for a single byte; half the size must
    // stop the output short of the whole.
    for (int64_t budget : {int64_t{0}, int64_t{-5}, static_cast<int64_t>(stream.size() / 2)}) {
        SCOPED_TRACE(budget);
        TPieceSource source(stream, stream.size());
        TRecordingSink sink;
        TInflateResult result = InflateToSink(source, budget, sink);
        EXPECT_TRUE(result.Ok);
        EXPECT_LT(sink.Bytes.size(), contents.size());
        // The checksum covers only what reached the sink, so it is compared with the delivered
        // bytes rather than with contents.
        EXPECT_EQ(result.Checksum, Adler32(1, sink.Bytes.data(), sink.Bytes.size()));
        EXPECT_LE(source.TotalRequested, static_cast<size_t>(std::max<int64_t>(budget, 0)));
    }
}

} // namespace
