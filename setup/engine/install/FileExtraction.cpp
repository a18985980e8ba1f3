/*
 * Decompresses one file out of the file data. It first checks the slice head when reading a slice
 * file, then seeks to the file's start and checks the file-data marker. The stored bytes are then
 * inflated from TSliceSpanningSource, which reads across slices and opens each next one through
 * the caller's callback, checking its head. The output goes into TCheckedSink, which refuses any
 * byte past the promised size. At the end the inflate status, the written size and the checksum
 * must all match the record. Zlib data errors become ESourceDamaged as well.
 */
#include "FileExtraction.h"

#include <algorithm>
#include <array>

#include "Error.h"
#include "Msgs.h"
#include "ZlibStream.h"

ESourceDamaged::ESourceDamaged() : EError(Msgs::SourceDamaged) {}

void CheckSliceHead(TDataFile& slice)
{
    std::array<uint8_t, SliceHeadSize> head{};
    uint32_t sliceSize = 0;
    // A short read, a head that does not decode, or a size in the head that differs from the
    // file's real size all count as damage.
    if (slice.Read(head.data(), head.size()) != head.size() || !DecodeSliceHead(head.data(), sliceSize) ||
        sliceSize != slice.Size())
        throw ESourceDamaged();
}

namespace {

void CheckFileDataMarker(TDataFile& source)
{
    std::array<uint8_t, FileDataMarkerSize> marker{};
    if (source.Read(marker.data(), marker.size()) != marker.size() || marker != FileDataMarker)
        throw ESourceDamaged();
}

// The compressed bytes of one file, running on from the end of one slice
// right behind the head of the next, until its last slice.
class TSliceSpanningSource : public TZlibSource {
public:
    TSliceSpanningSource(TDataFile& first, const TFileLocation& location, int64_t storedSize,
                         const TOpenNextSlice& openNextSlice, TCopyProgress& progress)
        : Current(&first), Slice(location.FirstSlice), LastSlice(location.LastSlice), Left(storedSize),
          OpenNextSlice(openNextSlice), Progress(progress)
    {}

    size_t Read(uint8_t* buffer, size_t count) override
    {
        // The request is capped by the stored bytes left, so reading never runs into the next
        // file's data. With count 4096 and Left 100, 100 bytes are read; with Left 0, 0 is
        // returned.
        const size_t wanted = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), Left));
        size_t got = ReadCurrent(buffer, wanted);
        // A short read means the current slice has ended. The next slice is opened, its head is
        // checked, and reading goes on right behind the head. If the current slice is already the
        // last one, the data is short, which is damage.
        while (got < wanted) {
            if (Slice >= LastSlice)
                throw ESourceDamaged();
            // Current now points at the file the callback returns; that file is owned outside this
            // class.
            Current = &OpenNextSlice(++Slice);
            CheckSliceHead(*Current);
            got += ReadCurrent(buffer + got, wanted - got);
        }
        // Progress is counted in stored bytes, and only after all the wanted bytes have arrived.
        Progress.Step(static_cast<uint32_t>(wanted));
        return wanted;
    }

private:
    size_t ReadCurrent(uint8_t* buffer, size_t count)
    {
        const size_t got = Current->Read(buffer, count);
        Left -= static_cast<int64_t>(got);
        return got;
    }

    TDataFile* Current;
    int32_t Slice;
    const int32_t LastSlice;
    int64_t Left;
    const TOpenNextSlice& OpenNextSlice;
    TCopyProgress& Progress;
};

// Takes no byte beyond the size the record promises.
class TCheckedSink : public TZlibSink {
public:
    TCheckedSink(TOutputFile& destination, int64_t size) : Destination(destination), Size(size) {}

    size_t Write(const uint8_t* data, size_t count) override
    {
        // With Size 10, Written 8 and count 4, the total would be 12, so damage is raised before
        // any of the chunk is written.
        if (Written + static_cast<int64_t>(count) > Size)
            throw ESourceDamaged();
        Destination.Write(data, count);
        Written += static_cast<int64_t>(count);
        return count;
    }

    int64_t BytesWritten() const { return Written; }

private:
    TOutputFile& Destination;
    const int64_t Size;
    int64_t Written = 0;
};

} // namespace

void ExtractFileData(TDataFile& source, int64_t baseOffset, const TFileRecord& file, const TFileLocation& location,
                     TOutputFile& destination, const TOpenNextSlice& openNextSlice, TCopyProgress& progress)
{
    // Only a slice file starts at offset 0, so only then is the head checked, after a seek to its
    // first byte.
    if (baseOffset == 0) {
        source.Seek(0);
        CheckSliceHead(source);
    }
    source.Seek(baseOffset + location.StartOffset);
    CheckFileDataMarker(source);
    TSliceSpanningSource spanning(source, location, file.StoredSize, openNextSlice, progress);
    TCheckedSink sink(destination, file.Size);
    TInflateResult result{};
    try {
        // The stored size bounds how much compressed input the inflate may consume.
        result = InflateToSink(spanning, file.StoredSize, sink);
    } catch (const EZlibDataError&) {
        throw ESourceDamaged();
    }
    // The size check also catches output that ends short, which the sink alone cannot see.
    if (!result.Ok || sink.BytesWritten() != file.Size || result.Checksum != file.Checksum)
        throw ESourceDamaged();
}
