/*
 * Tests ExtractFileData on one zlib stream spread over three slice files. TSlicedFile builds the
 * slices, the file record and its location, then extracts from slice file 1 or from a larger
 * loader file. Later slices are opened through a callback that records each slice number asked
 * for, and progress steps are recorded so the counting of stored bytes can be checked. Each damage
 * case alters one part of a fresh fixture and expects the single damaged-source error.
 */
#include "FileExtraction.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "BlockBuilder.h"
#include "MemoryFile.h"
#include "Msgs.h"
#include "ZlibStream.h"

namespace {

// The head is SliceHeadSize bytes holding the size passed in, which Slice gives as the whole slice
// file with its head: a 100-byte body gives SliceHeadSize + 100.
TBytes SliceHead(size_t sliceSize)
{
    TBytes head(SliceHeadSize);
    EncodeSliceHead(static_cast<uint32_t>(sliceSize), head.data());
    return head;
}

// A slice file: the head with its size, then `body`.
TBytes Slice(const TBytes& body)
{
    return Concat({SliceHead(SliceHeadSize + body.size()), body});
}

TBytes Marker()
{
    return TBytes(FileDataMarker.begin(), FileDataMarker.end());
}

// Keeps every step in Steps and moves the position forward by it, so the position after a run
// equals the sum of the steps.
class TRecordedProgress : public TCopyProgress {
public:
    void Step(uint32_t storedBytes) override
    {
        Steps.push_back(storedBytes);
        Position_ += storedBytes;
    }
    uint64_t Position() const override { return Position_; }
    void SetPosition(uint64_t position) override { Position_ = position; }

    std::vector<uint32_t> Steps;
    uint64_t Position_ = 0;
};

// One file's stream laid into three slices: slice 1 holds another file's
// bytes before the marker, slice 2 only a few bytes (so that one read of the
// decompressor runs through it into slice 3), slice 3 the rest.
struct TSlicedFile {
    // The zlib output is cut after 40000 and 40100 bytes. The 300 filler bytes put the marker at
    // SliceHeadSize + 300 in slice file 1, which is the StartOffset of a location running from
    // slice 1 to slice 3. The checksum is Adler-32 of the contents, seeded with 1.
    TSlicedFile()
    {
        Contents = VariedBytes(100000, 7);
        const TBytes stream = ZlibStream(Contents);
        File.Size = static_cast<int32_t>(Contents.size());
        File.StoredSize = static_cast<int32_t>(stream.size());
        File.Checksum = Adler32(1, Contents.data(), Contents.size());
        const size_t inFirst = 40000;
        const size_t inSecond = 100;
        const TBytes before(300, 0xAB);
        Slices = {
            Slice(Concat({before, Marker(), TBytes(stream.begin(), stream.begin() + inFirst)})),
            Slice(TBytes(stream.begin() + inFirst, stream.begin() + inFirst + inSecond)),
            Slice(TBytes(stream.begin() + inFirst + inSecond, stream.end())),
        };
        Location = {1, 3, static_cast<int32_t>(SliceHeadSize + before.size())};
    }

    // Extracts from the slices as they are now, from slice file 1 or from
    // `loader` holding slice 1 at `baseOffset`.
    void Extract(const TBytes* loader = nullptr, int64_t baseOffset = 0)
    {
        std::deque<TMemoryDataFile> open;
        // Opened slices live in a deque, whose emplace_back keeps the references already handed
        // out valid; slice numbers start at 1, so slice n is Slices[n-1].
        const TOpenNextSlice openNextSlice = [&](int32_t slice) -> TDataFile& {
            Opened.push_back(slice);
            return open.emplace_back(Slices.at(static_cast<size_t>(slice) - 1));
        };
        TMemoryDataFile first(loader ? *loader : Slices[0]);
        ExtractFileData(first, baseOffset, File, Location, Output, openNextSlice, Progress);
    }

    // Passes only when ESourceDamaged carries the Msgs::SourceDamaged text; any other exception
    // type leaves the test.
    void ExpectDamaged()
    {
        try {
            Extract();
            ADD_FAILURE() << "no error";
        } catch (const ESourceDamaged& error) {
            EXPECT_STREQ(error.what(), Msgs::SourceDamaged);
        }
    }

    TBytes Contents;
    TFileRecord File;
    TFileLocation Location;
    std::vector<TBytes> Slices;
    TMemoryOutputFile Output;
    TRecordedProgress Progress;
    std::vector<int32_t> Opened;
};

// Slices 2 and 3 must be opened once each, in that order. The steps never exceed InflateBufferSize
// and add up to StoredSize, so every stored byte is counted once, even where one read crosses from
// slice 2 into slice 3.
TEST(FileExtraction, DataRunsOnThroughEverySliceInPiecesOfAtMost32000Bytes)
{
    TSlicedFile t;
    t.Extract();
    EXPECT_EQ(t.Output.Bytes, t.Contents);
    EXPECT_EQ(t.Opened, (std::vector<int32_t>{2, 3}));
    uint64_t sum = 0;
    for (uint32_t step : t.Progress.Steps) {
        EXPECT_LE(step, InflateBufferSize);
        sum += step;
    }
    EXPECT_EQ(sum, static_cast<uint64_t>(t.File.StoredSize));
    EXPECT_EQ(t.Progress.Position(), sum);
}

// The base offset 5000 locates slice 1 behind the filler. Its head still gives only the slice's
// own size, so a successful extraction shows that this head is not compared against the loader.
TEST(FileExtraction, TheSliceInsideTheLoaderHasNoHeadChecked)
{
    TSlicedFile t;
    // Slice 1 at the end of a larger file: its head's size is not the file's.
    const TBytes loader = Concat({TBytes(5000, 0x90), t.Slices[0]});
    t.Extract(&loader, 5000);
    EXPECT_EQ(t.Output.Bytes, t.Contents);
}

TEST(FileExtraction, EveryKindOfDamageGivesTheOneText)
{
    const struct {
        const char* Damage;
        std::function<void(TSlicedFile&)> Make;
    } rows[] = {
        {"slice 1 one byte longer than its size", [](TSlicedFile& t) { t.Slices[0].push_back(0); }},
        {"slice 3 one byte shorter than its size", [](TSlicedFile& t) { t.Slices[2].pop_back(); }},
        {"slice 2 with a wrong signature", [](TSlicedFile& t) { t.Slices[1][0] ^= 1; }},
        {"slice 1 shorter than a head", [](TSlicedFile& t) { t.Slices[0].resize(5); }},
        {"marker wrong", [](TSlicedFile& t) { t.Slices[0][t.Location.StartOffset + 3] ^= 1; }},
        {"marker not where the record says", [](TSlicedFile& t) { t.Location.StartOffset -= 1; }},
        {"data goes on beyond the last slice", [](TSlicedFile& t) { t.Location.LastSlice = 2; }},
        {"more bytes than the size", [](TSlicedFile& t) { t.File.Size -= 1; }},
        {"fewer bytes than the size", [](TSlicedFile& t) { t.File.Size += 1; }},
        {"checksum wrong", [](TSlicedFile& t) { t.File.Checksum ^= 0x100; }},
        {"stream damaged", [](TSlicedFile& t) { t.Slices[0][t.Location.StartOffset + 4] ^= 0xFF; }},
        {"stream cut short", [](TSlicedFile& t) { t.File.StoredSize -= 10; }},
    };
    for (const auto& row : rows) {
        // Names the damage in any failure; each row starts from a new fixture, so damages never
        // combine.
        SCOPED_TRACE(row.Damage);
        TSlicedFile t;
        row.Make(t);
        t.ExpectDamaged();
    }
}

// A write error of the destination must reach the caller as the same EInOutError with its own
// text, not as the damaged-source error. The first write fails before slice 2 is needed, so any
// request to open a slice fails the test.
TEST(FileExtraction, AnErrorOfTheDestinationPassesUnchanged)
{
    TSlicedFile t;
    class TFullDisk : public TOutputFile {
    public:
        void Write(const void*, size_t) override { throw EInOutError("disk full"); }
    } full;
    TMemoryDataFile first(t.Slices[0]);
    const TOpenNextSlice openNextSlice = [](int32_t slice) -> TDataFile& {
        ADD_FAILURE() << "opened slice " << slice;
        throw EInOutError("no slice");
    };
    EXPECT_THROW(
        {
            try {
                ExtractFileData(first, 0, t.File, t.Location, full, openNextSlice, t.Progress);
            } catch (const EInOutError& error) {
                EXPECT_STREQ(error.what(), "disk full");
                // Rethrows so that EXPECT_THROW also sees the exception's type.
                throw;
            }
        },
        EInOutError);
}

} // namespace
