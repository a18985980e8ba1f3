#include "MemoryFile.h"

#include <algorithm>
#include <cstring>

size_t TMemoryDataFile::Read(void* buffer, size_t count)
{
    size_t available = Position < DataSize ? DataSize - Position : 0;
    size_t taken = std::min(count, available);
    if (taken > 0)
        std::memcpy(buffer, Data + Position, taken);
    Position += taken;
    return taken;
}

void TMemoryDataFile::Seek(int64_t position)
{
    if (position < 0)
        throw EInOutError("Seek before start of file");
    // Past the end is allowed, as with a disk file; the next read returns nothing.
    Position = static_cast<uint64_t>(position) < DataSize ? static_cast<size_t>(position) : DataSize;
}

void TMemoryOutputFile::Write(const void* data, size_t count)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    Bytes.insert(Bytes.end(), bytes, bytes + count);
}
