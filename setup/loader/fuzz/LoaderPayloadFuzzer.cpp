// The loader's checks of its own file and the engine extraction on any
// bytes: they must never crash, hang or allocate without bound. The first
// 40 bytes are the table, marker place included; the rest is the loader's
// file.
#include "LoaderPayload.h"
#include "LoaderTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct TFuzzFile {
    const uint8_t* Bytes;
    size_t Size;
};

bool ReadFromFuzzFile(void* context, int64_t offset, void* buffer, uint32_t count, uint32_t* systemError)
{
    const TFuzzFile& file = *static_cast<const TFuzzFile*>(context);
    *systemError = 0;
    if (offset < 0 || static_cast<uint64_t>(offset) + count > file.Size)
        return false;
    std::memcpy(buffer, file.Bytes + offset, count);
    return true;
}

TLoaderTable TableFrom(const uint8_t* bytes, size_t fileSize)
{
    uint8_t withMarker[TableRecordSize];
    std::copy(bytes, bytes + TableRecordSize, withMarker);
    std::copy(TableMarkerBytes, TableMarkerBytes + TableMarkerSize, withMarker);
    TLoaderTable table = DecodeLoaderTable(withMarker);
    // Mostly the true size, so that the checks behind the size check run too.
    if (!(bytes[0] & 1))
        table.TotalSize = static_cast<int32_t>(fileSize);
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < TableRecordSize)
        return 0;
    const TLoaderTable table = TableFrom(data, size - TableRecordSize);
    TFuzzFile file{data + TableRecordSize, size - TableRecordSize};
    const TOwnFile own{&file, static_cast<int64_t>(file.Size), ReadFromFuzzFile};
    TLoaderHeader header{};
    if (CheckTableFilledIn(table).Result == prOk && ReadLoaderHeader(own, table, header).Result == prOk &&
        std::strlen(header.Title) > TLoaderHeader::TitleRoom)
        std::abort();
    uint8_t* engine = nullptr;
    ExtractEngine(own, table, &engine);
    std::free(engine);
    return 0;
}
