#include "LoaderPayload.h"

#include <zlib.h>

#include "BareBytes.h"
#include "BareHeap.h"
#include "LittleEndian.h"

namespace {

constexpr int32_t HeaderRecordSize = 434;
constexpr size_t BlockHeadSize = 16;
constexpr int32_t RawBlockStoredSize = -1;
// The header's six counted texts, each a length byte and 63 bytes of room,
// come first; the options word is its last field.
constexpr size_t HeaderTextCount = 6;
constexpr size_t HeaderTextRoom = 63;
constexpr size_t OptionsOffset = 432;
// Deflate yields at most about 1032 bytes for each stored byte.
constexpr int64_t MaxInflateRatio = 1032;
constexpr uint32_t InputBufferSize = 32000;

constexpr TPayloadStatus Ok{prOk, 0};
constexpr TPayloadStatus Corrupt{prCorrupt, 0};

bool Failed(const TPayloadStatus& status)
{
    return status.Result != prOk;
}

TPayloadStatus ReadAt(const TOwnFile& own, int64_t offset, void* buffer, uint32_t count)
{
    uint32_t error = 0;
    if (!own.ReadAt(own.Context, offset, buffer, count, &error))
        return {prReadFailed, static_cast<int32_t>(error)};
    return Ok;
}

voidpf HeapZalloc(voidpf, uInt items, uInt size)
{
    if (size != 0 && items > static_cast<uInt>(-1) / size)
        return Z_NULL;
    return BareAlloc(static_cast<size_t>(items) * size);
}

void HeapZfree(voidpf, voidpf block)
{
    BareFree(block);
}

// One zlib stream of exactly `storedSize` bytes at `offset` of the own file,
// decompressed into `out`, which has room for `room` bytes; `*produced` is
// how many came out.
class TInflater {
public:
    TInflater() : Input(static_cast<uint8_t*>(BareAlloc(InputBufferSize)))
    {
        Stream.zalloc = HeapZalloc;
        Stream.zfree = HeapZfree;
        Stream.opaque = Z_NULL;
    }
    ~TInflater()
    {
        if (Started)
            inflateEnd(&Stream);
        BareFree(Input);
    }
    TInflater(const TInflater&) = delete;
    TInflater& operator=(const TInflater&) = delete;

    TPayloadStatus Run(const TOwnFile& own, int64_t offset, int64_t storedSize, uint8_t* out, uint32_t room,
                       uint32_t* produced)
    {
        if (!Input)
            return {prNoMemory, 0};
        const int started = inflateInit(&Stream);
        if (started != Z_OK)
            return ZlibFailure(started);
        Started = true;
        Stream.next_out = out;
        Stream.avail_out = room;
        int64_t left = storedSize;
        for (;;) {
            if (Stream.avail_in == 0 && left > 0) {
                const uint32_t piece = left < InputBufferSize ? static_cast<uint32_t>(left) : InputBufferSize;
                const TPayloadStatus read = ReadAt(own, offset + (storedSize - left), Input, piece);
                if (Failed(read))
                    return read;
                left -= piece;
                Stream.next_in = Input;
                Stream.avail_in = piece;
            }
            const int answer = inflate(&Stream, Z_NO_FLUSH);
            if (answer == Z_STREAM_END)
                break;
            if (answer == Z_BUF_ERROR && left == 0 && Stream.avail_in == 0)
                return Corrupt; // the stored bytes end before the stream does
            if (answer == Z_BUF_ERROR && Stream.avail_out == 0)
                return Corrupt; // more comes out than there is room for
            if (answer != Z_OK && answer != Z_BUF_ERROR)
                return ZlibFailure(answer);
        }
        // Input left after the end marker: the stored size belongs to no stream.
        if (left != 0 || Stream.avail_in != 0)
            return Corrupt;
        *produced = room - Stream.avail_out;
        return Ok;
    }

private:
    static TPayloadStatus ZlibFailure(int answer)
    {
        if (answer == Z_DATA_ERROR || answer == Z_NEED_DICT)
            return Corrupt;
        if (answer == Z_MEM_ERROR)
            return {prNoMemory, 0};
        return {prZlibInternal, answer};
    }

    z_stream Stream{};
    uint8_t* Input;
    bool Started = false;
};

// Reads the checked block at `offset` whose contents must be `size` bytes.
TPayloadStatus ReadBlock(const TOwnFile& own, int64_t offset, uint8_t* contents, int32_t size)
{
    uint8_t head[BlockHeadSize];
    const TPayloadStatus read = ReadAt(own, offset, head, BlockHeadSize);
    if (Failed(read))
        return read;
    const uint32_t headChecksum = GetU32(head, 0);
    const int32_t storedSize = GetI32(head, 4);
    const uint32_t checksum = GetU32(head, 12);
    if (GetI32(head, 8) != size || adler32(1, head + 4, 12) != headChecksum || storedSize < RawBlockStoredSize)
        return Corrupt;
    if (storedSize == RawBlockStoredSize) {
        const TPayloadStatus raw = ReadAt(own, offset + BlockHeadSize, contents, static_cast<uint32_t>(size));
        if (Failed(raw))
            return raw;
    } else {
        // One byte of room more than needed shows a stream that runs long.
        uint8_t spare[HeaderRecordSize + 1];
        uint32_t produced = 0;
        TInflater inflater;
        const TPayloadStatus inflated =
            inflater.Run(own, offset + BlockHeadSize, storedSize, spare, sizeof spare, &produced);
        if (Failed(inflated))
            return inflated;
        if (produced != static_cast<uint32_t>(size))
            return Corrupt;
        for (int32_t i = 0; i < size; ++i)
            contents[i] = spare[i];
    }
    if (adler32(1, contents, static_cast<uInt>(size)) != checksum)
        return Corrupt;
    return Ok;
}

// A counted text no writer makes: longer than its room, or with a zero byte.
bool IsWrittenText(const uint8_t* field)
{
    const size_t length = field[0];
    if (length > HeaderTextRoom)
        return false;
    for (size_t i = 1; i <= length; ++i) {
        if (field[i] == 0)
            return false;
    }
    return true;
}

} // namespace

TPayloadStatus CheckTableFilledIn(const TLoaderTable& table)
{
    return table.EngineOffset == TableNotFilledIn ? Corrupt : Ok;
}

TPayloadStatus ReadLoaderHeader(const TOwnFile& own, const TLoaderTable& table, TLoaderHeader& header)
{
    // Bytes appended after the payload (or a download cut short) show here,
    // before anything is decompressed.
    if (own.Size != table.TotalSize)
        return Corrupt;
    uint8_t signature[SignatureSize];
    const TPayloadStatus read = ReadAt(own, table.DataOffset, signature, SignatureSize);
    if (Failed(read))
        return read;
    if (!SameBytes(signature, OwnSetupSignature(), SignatureSize))
        return Corrupt;
    uint8_t record[HeaderRecordSize];
    const TPayloadStatus block =
        ReadBlock(own, static_cast<int64_t>(table.DataOffset) + SignatureSize, record, HeaderRecordSize);
    if (Failed(block))
        return block;
    for (size_t i = 0; i < HeaderTextCount; ++i) {
        if (!IsWrittenText(record + i * (1 + HeaderTextRoom)))
            return Corrupt;
    }
    const size_t titleLength = record[0];
    for (size_t i = 0; i < titleLength; ++i)
        header.Title[i] = static_cast<char>(record[1 + i]);
    header.Title[titleLength] = 0;
    header.Options = GetU16(record, OptionsOffset);
    return Ok;
}

bool ShouldConfirmInstall(uint16_t options, bool skipPromptSwitch)
{
    return !(options & NoLoaderPromptOption) && !skipPromptSwitch;
}

TPayloadStatus ExtractEngine(const TOwnFile& own, const TLoaderTable& table, uint8_t** engine)
{
    *engine = nullptr;
    if (table.EngineSize < 0 || table.EngineStoredSize < 0 ||
        table.EngineSize > static_cast<int64_t>(table.EngineStoredSize) * MaxInflateRatio + 64)
        return Corrupt;
    // One byte of room more than the engine shows a stream that runs long.
    const uint32_t room = static_cast<uint32_t>(table.EngineSize) + 1;
    uint8_t* bytes = static_cast<uint8_t*>(BareAlloc(room));
    if (!bytes)
        return {prNoMemory, 0};
    uint32_t produced = 0;
    TInflater inflater;
    TPayloadStatus status = inflater.Run(own, table.EngineOffset, table.EngineStoredSize, bytes, room, &produced);
    // A checksum over fewer bytes can still match a table made for them.
    if (!Failed(status) &&
        (produced != static_cast<uint32_t>(table.EngineSize) || adler32(1, bytes, produced) != table.EngineChecksum))
        status = Corrupt;
    if (Failed(status)) {
        BareFree(bytes);
        return status;
    }
    *engine = bytes;
    return Ok;
}
