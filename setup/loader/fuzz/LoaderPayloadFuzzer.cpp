// The loader's checks of its own file and the engine extraction on any
// bytes: they must never crash, hang or allocate without bound. The first
// 40 bytes are the table, marker place included; the rest is the loader's
// file.
#include "LoaderPayload.h"

#include "MemoryFile.h"
#include "Struct.h"
#include "ZlibStream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t TableBytes = TLoaderOffsetTable::RecordSize;

// Counts what the engine would be, keeping nothing.
class TDiscardingOutput : public TOutputFile {
public:
    void Write(const void*, size_t count) override { Written += count; }
    size_t Written = 0;
};

TLoaderOffsetTable TableFrom(const uint8_t* bytes, size_t fileSize)
{
    uint8_t withMarker[TableBytes];
    std::copy(bytes, bytes + TableBytes, withMarker);
    std::copy(LoaderTableMarker.begin(), LoaderTableMarker.end(), withMarker);
    TLoaderOffsetTable table;
    DecodeRecord(withMarker, table);
    // Mostly the true size, so that the checks behind the size check run too.
    if (!(bytes[0] & 1))
        table.TotalSize = static_cast<int32_t>(fileSize);
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < TableBytes)
        return 0;
    const TLoaderOffsetTable table = TableFrom(data, size - TableBytes);
    TMemoryDataFile own(data + TableBytes, size - TableBytes);
    try {
        CheckTableFilledIn(table);
        ReadLoaderHeader(own, table);
    } catch (const ECorruptInstaller&) {
    } catch (const EInOutError&) {
    } catch (const EZlibInternalError&) {
    }
    try {
        TDiscardingOutput engine;
        ExtractEngine(own, table, engine);
    } catch (const ECorruptInstaller&) {
    } catch (const EInOutError&) {
    } catch (const EZlibInternalError&) {
    }
    return 0;
}
