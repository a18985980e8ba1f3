/*
 * Lays out the test loader file as image, engine stream, signature, header block and slice, one
 * after another, and fills the offset table from the sizes of those parts, so each offset is the
 * sum of the sizes before it. The first overload encodes the header record and passes it to the
 * second.
 */
#include "PayloadBuilder.h"

#include "ZlibStream.h"

namespace {

int32_t SizeOf(const TBytes& bytes)
{
    return static_cast<int32_t>(bytes.size());
}

TBytes SliceWithOneByte()
{
    TBytes slice(SliceHeadSize + 1, 0x5A);
    // The slice head is written over the first SliceHeadSize bytes of the filler and is given the
    // slice's whole size, that is SliceHeadSize plus the one byte.
    EncodeSliceHead(static_cast<uint32_t>(slice.size()), slice.data());
    return slice;
}

} // namespace

TTestLoaderFile BuildLoaderFile(const TBytes& engine, const TInstallHeader& header)
{
    return BuildLoaderFile(engine, EncodeRecord(header));
}

TTestLoaderFile BuildLoaderFile(const TBytes& engine, const TBytes& headerRecord, bool rawHeader)
{
    const TBytes image = VariedBytes(777, 3);
    const TBytes engineStream = ZlibStream(engine);
    const TBytes signature(SetupDataSignature.begin(), SetupDataSignature.end());
    const TBytes headerBlock = rawHeader ? RawBlock(headerRecord) : CompressedBlock(headerRecord);
    const TBytes slice = SliceWithOneByte();

    TTestLoaderFile file;
    file.Bytes = Concat({image, engineStream, signature, headerBlock, slice});
    TLoaderOffsetTable& table = file.Table;
    table.TotalSize = SizeOf(file.Bytes);
    table.EngineOffset = SizeOf(image);
    table.EngineStoredSize = SizeOf(engineStream);
    table.EngineSize = SizeOf(engine);
    table.EngineChecksum = Adler32(1, engine.data(), engine.size());
    // The setup data follows the engine stream at once; e.g. with EngineOffset 777 and
    // EngineStoredSize 100, DataOffset is 877, and the file data starts after the signature and
    // header block.
    table.DataOffset = table.EngineOffset + table.EngineStoredSize;
    table.FileDataOffset = table.DataOffset + SizeOf(signature) + SizeOf(headerBlock);
    file.HeaderBlockOffset = static_cast<size_t>(table.DataOffset) + signature.size();
    return file;
}
