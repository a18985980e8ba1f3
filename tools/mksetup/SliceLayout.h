#pragma once
// Lays the files' zlib streams into slices of file data: each slice a
// 12-byte head and then, for every file that starts in it, the file-data
// marker and its stream, which runs on into the next slices where it does
// not fit.

#include "Struct.h"

#include <cstdint>
#include <vector>

struct TSliceLayout {
    std::vector<std::vector<uint8_t>> Slices; // slice n is Slices[n - 1], head included
    std::vector<TFileLocation> Locations;     // one per stream
};

// The smallest slice that holds a head, a marker and one byte of a stream.
inline constexpr uint32_t MinSliceSize = SliceHeadSize + FileDataMarkerSize + 1;
// Offsets inside a slice are signed 32-bit fields.
inline constexpr uint32_t MaxSliceSize = INT32_MAX;

// `maxSliceSize` from MinSliceSize to MaxSliceSize.
TSliceLayout LayOutSlices(const std::vector<std::vector<uint8_t>>& streams, uint32_t maxSliceSize);
