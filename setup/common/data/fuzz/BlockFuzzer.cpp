// The block reader on any bytes: it must raise its own errors and nothing
// else, never hang and never allocate beyond what the input can yield.
// The first byte picks the expected size: one of the record sizes, or (for
// the texts) the size the block's own head claims.

#include "DataBlock.h"
#include "LittleEndian.h"
#include "MemoryFile.h"
#include "Struct.h"
#include "ZlibStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int32_t recordSizes[] = {
        TInstallHeader::RecordSize, TDirRecord::RecordSize,    TFileRecord::RecordSize,
        TFileLocation::RecordSize,  TIconRecord::RecordSize,   TIniRecord::RecordSize,
        TRegRecord::RecordSize,     TDeleteRecord::RecordSize, TRunRecord::RecordSize};
    constexpr size_t kinds = sizeof recordSizes / sizeof recordSizes[0];
    if (size < 1)
        return 0;
    TMemoryDataFile file(data + 1, size - 1);
    try {
        if (data[0] < kinds) {
            uint8_t destination[TRegRecord::RecordSize];
            ReadDataBlock(file, destination, recordSizes[data[0]]);
        } else if (size >= 1 + BlockHeadSize) {
            ReadDataBlock(file, GetI32(data + 1, 8));
        }
    } catch (const EZlibError&) {
    } catch (const EInOutError&) {
    }
    return 0;
}
