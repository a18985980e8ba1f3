#include "LoaderTable.h"

#include "BareBytes.h"
#include "LittleEndian.h"

namespace {

struct TTableImage {
    uint8_t Signature[SignatureSize];
    uint8_t Marker[TableMarkerSize];
    uint8_t TotalSize[4];
    uint8_t EngineOffset[4];
    uint8_t Rest[TableRecordSize - TableMarkerSize - 8];
};
static_assert(sizeof(TTableImage) == SignatureSize + TableRecordSize);

} // namespace

// The signature and the unfilled table, in initialised data where the
// package writer finds them by their marker. Nothing here writes them, so
// they are read through volatile accesses: the compiler must not fold in
// the unfilled values it can see.
__attribute__((used)) TTableImage LoaderTableImage = {
    {'i', '1', '0', '9', '-', '3', '2', 0x1A},
    {'v', 'x', 'L', 'd', 'r', 'T', 'a', 'b', 0x1A, 0x5C, 0xE3, 0x07},
    {0, 0, 0, 0},
    {0xFF, 0xFF, 0xFF, 0xFF},
    {},
};

const uint8_t* OwnSetupSignature()
{
    return LoaderTableImage.Signature;
}

const uint8_t* OwnTableMarker()
{
    return LoaderTableImage.Marker;
}

TLoaderTable DecodeLoaderTable(const uint8_t* record)
{
    TLoaderTable table;
    if (!SameBytes(record, OwnTableMarker(), TableMarkerSize))
        return table;
    const uint8_t* fields = record + TableMarkerSize;
    table.TotalSize = GetI32(fields, 0);
    table.EngineOffset = GetI32(fields, 4);
    table.EngineStoredSize = GetI32(fields, 8);
    table.EngineSize = GetI32(fields, 12);
    table.EngineChecksum = GetU32(fields, 16);
    table.DataOffset = GetI32(fields, 20);
    table.FileDataOffset = GetI32(fields, 24);
    return table;
}

TLoaderTable OwnOffsetTable()
{
    const volatile uint8_t* image = reinterpret_cast<const volatile uint8_t*>(&LoaderTableImage);
    uint8_t record[TableRecordSize];
    for (size_t i = 0; i < TableRecordSize; ++i)
        record[i] = image[SignatureSize + i];
    // A table whose marker was overwritten stays unfilled, and the loader
    // reports its file as corrupt.
    return DecodeLoaderTable(record);
}
