/*
 * Tests LayOutSlices, which lays streams out over slices of at most a given size. Each slice
 * starts with a head, and each stream starts with a marker. The expected offsets show a 12-byte
 * head and a 4-byte marker: streams of 10, 20 and 30 bytes in one slice start at 12, 12+4+10=26
 * and 26+4+20=50. ReadBack reassembles each stream from its location, and the test compares it
 * with the original.
 */
#include "SliceLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TBytes = std::vector<uint8_t>;

// Each stream is filled with its own byte, 0xA0 plus its index, so a read that strays into a
// neighbouring stream shows up as a mismatch.
TBytes Stream(size_t size, uint8_t fill)
{
    return TBytes(size, fill);
}

// Follows a location the way the extraction does: the marker at the start
// offset of the first slice, the stream after it, continuing right after
// the head of each next slice.
TBytes ReadBack(const TSliceLayout& layout, const TFileLocation& location, size_t storedSize)
{
    const TBytes& first = layout.Slices.at(static_cast<size_t>(location.FirstSlice - 1));
    size_t at = static_cast<size_t>(location.StartOffset);
    EXPECT_TRUE(std::equal(FileDataMarker.begin(), FileDataMarker.end(), first.begin() + static_cast<ptrdiff_t>(at)));
    at += FileDataMarkerSize;
    TBytes stream;
    // In every slice after the first, reading resumes at SliceHeadSize, which skips that slice's
    // head. The loop stops once the whole stored size has been gathered.
    for (int32_t n = location.FirstSlice; stream.size() < storedSize; ++n, at = SliceHeadSize) {
        // Needing a slice past LastSlice means the location under-states how far the stream runs.
        EXPECT_LE(n, location.LastSlice);
        if (n > location.LastSlice)
            break;
        const TBytes& slice = layout.Slices.at(static_cast<size_t>(n - 1));
        size_t take = std::min(slice.size() - at, storedSize - stream.size());
        stream.insert(stream.end(), slice.begin() + static_cast<ptrdiff_t>(at),
                      slice.begin() + static_cast<ptrdiff_t>(at + take));
    }
    return stream;
}

TEST(SliceLayoutTest, StreamsComeBackWholeAcrossSlices)
{
    struct TCase {
        const char* Name;
        uint32_t MaxSlice;
        std::vector<size_t> Sizes;
        std::vector<TFileLocation> Expected;
    };
    // In the spanning case the 60-byte stream takes 24 bytes in slice 1 (after the head and
    // marker), 28 in slice 2 and 8 in slice 3. The second marker therefore lands at 12+8=20 in
    // slice 3.
    const TCase cases[] = {
        {"one slice", MaxSliceSize, {10, 20, 30}, {{1, 1, 12}, {1, 1, 26}, {1, 1, 50}}},
        {"first file spans three slices", 40, {60, 5}, {{1, 3, 12}, {3, 3, 20}}},
        // 12 + 4 + 20 = 36: four bytes left, too few for marker and one byte.
        {"marker never left alone", 40, {20, 3}, {{1, 1, 12}, {2, 2, 12}}},
        // 12 + 4 + 24 = 40: the stream ends exactly at the end of the slice.
        {"stream filling its slice", 40, {24, 3}, {{1, 1, 12}, {2, 2, 12}}},
        {"smallest slices", MinSliceSize, {3, 1}, {{1, 2, 12}, {3, 3, 12}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TBytes> streams;
        for (size_t i = 0; i < c.Sizes.size(); ++i)
            streams.push_back(Stream(c.Sizes[i], static_cast<uint8_t>(0xA0 + i)));
        TSliceLayout layout = LayOutSlices(streams, c.MaxSlice);
        ASSERT_EQ(layout.Locations.size(), streams.size());
        for (size_t i = 0; i < streams.size(); ++i) {
            EXPECT_EQ(layout.Locations[i], c.Expected[i]) << "file " << i;
            EXPECT_EQ(ReadBack(layout, layout.Locations[i], streams[i].size()), streams[i]) << "file " << i;
        }
        // Every slice head must decode to that slice's own length, and no slice may exceed the
        // limit.
        for (const TBytes& slice : layout.Slices) {
            uint32_t size = 0;
            ASSERT_TRUE(DecodeSliceHead(slice.data(), size));
            EXPECT_EQ(size, slice.size());
            EXPECT_LE(slice.size(), c.MaxSlice);
        }
    }
}

} // namespace
