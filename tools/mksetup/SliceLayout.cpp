/*
 * Splits the compressed file streams into slices of at most a given size, with FileDataMarker
 * before each stream. TSliceBuilder appends to the last slice and starts a new one whenever the
 * current one is full. It records each stream's first slice, start offset and last slice. Finish
 * then writes each slice's final size into the head reserved at its start.
 */
#include "SliceLayout.h"

#include <algorithm>
#include <stdexcept>

namespace {

class TSliceBuilder {
public:
    explicit TSliceBuilder(uint32_t maxSize) : MaxSize(maxSize) { StartSlice(); }

    // Slices are numbered from 1, matching SETUP.1 onward.
    int32_t SliceNumber() const { return static_cast<int32_t>(Layout.Slices.size()); }
    size_t Room() const { return MaxSize - Current().size(); }

    void Place(const std::vector<uint8_t>& stream)
    {
        // The marker and the stream's first byte stay together in the first slice.
        if (Room() < FileDataMarkerSize + 1)
            StartSlice();
        TFileLocation location;
        location.FirstSlice = SliceNumber();
        location.StartOffset = static_cast<int32_t>(Current().size());
        Append(FileDataMarker.data(), FileDataMarker.size());
        // A stream may span slices. With 25 bytes of room left, a 60-byte stream puts 25 bytes
        // here and 35 into the next slice. An empty stream adds only the marker.
        for (size_t placed = 0; placed < stream.size();) {
            if (Room() == 0)
                StartSlice();
            size_t piece = std::min(Room(), stream.size() - placed);
            Append(stream.data() + placed, piece);
            placed += piece;
        }
        location.LastSlice = SliceNumber();
        Layout.Locations.push_back(location);
    }

    TSliceLayout Finish()
    {
        for (std::vector<uint8_t>& slice : Layout.Slices)
            EncodeSliceHead(static_cast<uint32_t>(slice.size()), slice.data());
        return std::move(Layout);
    }

private:
    std::vector<uint8_t>& Current() { return Layout.Slices.back(); }
    const std::vector<uint8_t>& Current() const { return Layout.Slices.back(); }
    // The head is reserved as zero bytes and filled in by Finish once the slice's size is known.
    void StartSlice() { Layout.Slices.emplace_back(SliceHeadSize, 0); }
    void Append(const uint8_t* bytes, size_t count) { Current().insert(Current().end(), bytes, bytes + count); }

    uint32_t MaxSize;
    TSliceLayout Layout;
};

} // namespace

TSliceLayout LayOutSlices(const std::vector<std::vector<uint8_t>>& streams, uint32_t maxSliceSize)
{
    if (maxSliceSize < MinSliceSize || maxSliceSize > MaxSliceSize)
        throw std::invalid_argument("slice size out of range");
    TSliceBuilder builder(maxSliceSize);
    // With no streams the result is still one slice, holding only its head.
    for (const std::vector<uint8_t>& stream : streams)
        builder.Place(stream);
    return builder.Finish();
}
