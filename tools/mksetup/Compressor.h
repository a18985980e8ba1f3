#pragma once
// Makes the zlib streams of the setup data, the file data and the engine:
// zlib at level 9, or zopfli, whose streams are smaller and are read by the
// same decompressor.

#include <cstdint>
#include <vector>

enum class TCompression { Zlib9, Zopfli };

// One complete zlib stream (header, deflate data, Adler-32 trailer).
std::vector<uint8_t> CompressToZlibStream(const std::vector<uint8_t>& contents, TCompression method);
