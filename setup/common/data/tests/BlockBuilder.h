#pragma once
// Builds zlib streams and checked blocks for the reader tests.

#include "DataBlock.h"

#include <cstdint>
#include <string>
#include <vector>

using TBytes = std::vector<uint8_t>;

TBytes ToBytes(const std::string& text);
TBytes Concat(const std::vector<TBytes>& parts);

// One complete zlib stream (header and trailer) at level 9.
TBytes ZlibStream(const TBytes& contents);

// A block whose head fields are given as they are, however wrong.
TBytes BlockWithHead(int32_t storedSize, int32_t size, uint32_t checksum, const TBytes& payload);
TBytes CompressedBlock(const TBytes& contents);
TBytes RawBlock(const TBytes& contents);

// Bytes that compress poorly, so streams run over several buffers.
TBytes VariedBytes(size_t count, uint32_t seed);
