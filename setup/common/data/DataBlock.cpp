/*
 * Encodes and reads the checked blocks of the setup data. A read takes the 16 head bytes, checks
 * them against the size the caller expects and against their own Adler-32, then either copies the
 * raw contents or inflates a zlib stream into a TMemorySink, with a checksum over what arrives.
 * Any disagreement raises EZlibDataError.
 */
#include "DataBlock.h"

#include "LittleEndian.h"
#include "ZlibStream.h"

#include <algorithm>
#include <cstring>
#include <memory>

TBlockHead DecodeBlockHead(const uint8_t* bytes)
{
    return {GetU32(bytes, 0), GetI32(bytes, 4), GetI32(bytes, 8), GetU32(bytes, 12)};
}

// The head checksum covers bytes 4 to 15, so it is written last, after the fields it protects.
std::array<uint8_t, BlockHeadSize> EncodeBlockHead(int32_t storedSize, int32_t size, uint32_t checksum)
{
    std::array<uint8_t, BlockHeadSize> head{};
    PutI32(head.data(), 4, storedSize);
    PutI32(head.data(), 8, size);
    PutU32(head.data(), 12, checksum);
    PutU32(head.data(), 0, Adler32(1, head.data() + 4, 12));
    return head;
}

namespace {

uint32_t CopyRawContents(TDataFile& file, int32_t size, TMemorySink& sink)
{
    auto buffer = std::make_unique<uint8_t[]>(InflateBufferSize);
    uint32_t checksum = 1;
    // The copy goes in pieces of at most InflateBufferSize, with the Adler-32 started from 1; a
    // size of 0 copies nothing and returns 1.
    for (int64_t left = size; left > 0;) {
        size_t piece = static_cast<size_t>(std::min<int64_t>(left, InflateBufferSize));
        ReadExact(file, buffer.get(), piece);
        sink.Write(buffer.get(), piece);
        checksum = Adler32(checksum, buffer.get(), piece);
        left -= static_cast<int64_t>(piece);
    }
    return checksum;
}

uint32_t InflateContents(TDataFile& file, int32_t storedSize, TMemorySink& sink)
{
    TFileSource source(file);
    TInflateResult result = InflateToSink(source, storedSize, sink);
    if (!result.Ok)
        throw EZlibDataError();
    return result.Checksum;
}

void ReadBlockContents(TDataFile& file, int32_t size, std::string& contents)
{
    uint8_t headBytes[BlockHeadSize];
    ReadExact(file, headBytes, BlockHeadSize);
    TBlockHead head = DecodeBlockHead(headBytes);
    // This is checked before any contents are read, so a damaged head, or one that belongs to
    // another block, fails before the sink exists.
    if (head.Size != size || Adler32(1, headBytes + 4, 12) != head.HeadChecksum)
        throw EZlibDataError();
    // A negative size or a stored size below RawBlockStoredSize can come from no writer; exactly
    // RawBlockStoredSize selects the raw copy.
    if (size < 0 || head.StoredSize < RawBlockStoredSize)
        throw EZlibDataError();

    TMemorySink sink(contents, size);
    uint32_t checksum = head.StoredSize == RawBlockStoredSize ? CopyRawContents(file, size, sink)
                                                              : InflateContents(file, head.StoredSize, sink);
    // A stream that ends early is as damaged as one that runs long.
    if (contents.size() != static_cast<size_t>(size) || checksum != head.Checksum)
        throw EZlibDataError();
}

} // namespace

void ReadDataBlock(TDataFile& file, void* destination, int32_t size)
{
    std::string contents;
    // The caller's buffer already holds size bytes, so reserving that much costs nothing more; a
    // negative size reserves nothing and is then rejected by the read.
    contents.reserve(static_cast<size_t>(std::max(size, 0)));
    ReadBlockContents(file, size, contents);
    std::memcpy(destination, contents.data(), contents.size());
}

std::string ReadDataBlock(TDataFile& file, int32_t size)
{
    std::string contents;
    ReadBlockContents(file, size, contents);
    return contents;
}
