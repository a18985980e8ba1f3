/*
 * Inflates a zlib stream from a TZlibSource into a TZlibSink, keeping an Adler-32 checksum of the
 * output. InflateToSink reads no more input than the stored size, feeding it through one
 * TInflateStream a buffer at a time. It stops when the budget or the source yields nothing more,
 * or when the sink takes less than it was offered. Each sink caps what it accepts at its Limit
 * through TakeUpTo. RaiseForInflateResult turns inflate's results into exceptions.
 */
#include "ZlibStream.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <new>

uint32_t Adler32(uint32_t previous, const void* data, size_t count)
{
    return static_cast<uint32_t>(adler32_z(previous, static_cast<const Bytef*>(data), count));
}

namespace {

// With a limit of 100 and 90 already taken, an offer of 50 gives 10; with 120 already taken it
// gives 0, never a negative count.
size_t TakeUpTo(int64_t limit, int64_t alreadyTaken, size_t offered)
{
    if (limit == UnlimitedSink)
        return offered;
    int64_t left = std::max<int64_t>(limit - alreadyTaken, 0);
    return static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(offered)));
}

// Ends the inflate stream on every way out; the normal end checks the result.
class TInflateStream {
public:
    TInflateStream()
    {
        // The version text is that of the zlib.h we were compiled against, as the
        // interface contract asks; window 15 with the zlib header expected.
        int result = inflateInit2(&Stream, 15);
        if (result != Z_OK)
            throw EZlibInternalError(result);
        // Set only after a successful init, so the destructor never ends a stream that was not
        // started.
        Active = true;
    }
    ~TInflateStream()
    {
        if (Active)
            inflateEnd(&Stream);
    }
    TInflateStream(const TInflateStream&) = delete;
    TInflateStream& operator=(const TInflateStream&) = delete;

    void End()
    {
        // Cleared first, so the destructor does not end the stream a second time, even when this
        // inflateEnd fails and raises.
        Active = false;
        int result = inflateEnd(&Stream);
        if (result != Z_OK)
            throw EZlibInternalError(result);
    }

    z_stream Stream{};

private:
    bool Active = false;
};

void RaiseForInflateResult(int result)
{
    switch (result) {
    case Z_OK:
    case Z_STREAM_END:
        return;
    case Z_DATA_ERROR:
        throw EZlibDataError();
    case Z_MEM_ERROR:
        // zlib running out of memory is reported like any other exhausted memory.
        throw std::bad_alloc();
    default:
        throw EZlibInternalError(result);
    }
}

} // namespace

size_t TMemorySink::Write(const uint8_t* data, size_t count)
{
    size_t taken = TakeUpTo(Limit, static_cast<int64_t>(Destination.size()), count);
    Destination.append(reinterpret_cast<const char*>(data), taken);
    return taken;
}

size_t TFileSink::Write(const uint8_t* data, size_t count)
{
    size_t taken = TakeUpTo(Limit, Taken, count);
    File.Write(data, taken);
    Taken += static_cast<int64_t>(taken);
    return taken;
}

TInflateResult InflateToSink(TZlibSource& source, int64_t storedSize, TZlibSink& sink)
{
    auto input = std::make_unique<uint8_t[]>(InflateBufferSize);
    auto output = std::make_unique<uint8_t[]>(InflateBufferSize);
    TInflateStream inflater;
    z_stream& stream = inflater.Stream;
    // A negative stored size counts as 0: nothing is read, and the loop ends at once.
    int64_t budgetLeft = std::max<int64_t>(storedSize, 0);
    // An Adler-32 sum starts at 1.
    uint32_t checksum = 1;
    bool streamEnded = false;

    for (;;) {
        if (stream.avail_in == 0) {
            size_t wanted = static_cast<size_t>(std::min<int64_t>(budgetLeft, InflateBufferSize));
            size_t delivered = wanted > 0 ? source.Read(input.get(), wanted) : 0;
            // Running out of input, not inflate's end marker, is what ends the loop.
            if (delivered == 0)
                break;
            budgetLeft -= static_cast<int64_t>(delivered);
            stream.next_in = input.get();
            stream.avail_in = static_cast<uInt>(delivered);
        }
        // Past the end marker inflate makes no progress and would be called for
        // ever; bytes there mean the stored size does not belong to this stream.
        if (streamEnded)
            throw EZlibDataError();

        stream.next_out = output.get();
        stream.avail_out = InflateBufferSize;
        // Z_PARTIAL_FLUSH lets each call hand back all the output it can, whatever the size of the
        // input it was given.
        int result = inflate(&stream, Z_PARTIAL_FLUSH);
        RaiseForInflateResult(result);
        streamEnded = result == Z_STREAM_END;

        size_t produced = InflateBufferSize - stream.avail_out;
        // A sink that takes less returns false, with the checksum of only the buffers it took
        // whole.
        if (sink.Write(output.get(), produced) < produced)
            return {false, checksum};
        checksum = Adler32(checksum, output.get(), produced);
    }

    // Ends the stream on the normal path, raising if zlib reports a failure here.
    inflater.End();
    return {true, checksum};
}
