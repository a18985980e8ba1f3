#pragma once
// The checked block: a 16-byte head (head checksum, stored size, size,
// contents checksum) and then one zlib stream or the raw contents. Every
// piece of the setup data is one such block.

#include "DataFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr size_t BlockHeadSize = 16;
// StoredSize of a block whose contents follow uncompressed.
inline constexpr int32_t RawBlockStoredSize = -1;

struct TBlockHead {
    uint32_t HeadChecksum;
    int32_t StoredSize;
    int32_t Size;
    uint32_t Checksum;
};

TBlockHead DecodeBlockHead(const uint8_t* bytes);
// The 16 head bytes, with HeadChecksum computed over the other twelve.
std::array<uint8_t, BlockHeadSize> EncodeBlockHead(int32_t storedSize, int32_t size, uint32_t checksum);

// Reads the next block into `destination`, which must hold `size` bytes:
// the size the caller expects at this point of the data. Raises
// EZlibDataError when the head checksum, the size, the stream, the amount
// produced or the contents checksum is wrong; EInOutError when the file ends.
void ReadDataBlock(TDataFile& file, void* destination, int32_t size);

// The same for a block whose expected size comes from the data itself (the
// texts): the result grows as bytes really arrive, so a damaged size never
// makes it allocate more than the file's contents yield.
std::string ReadDataBlock(TDataFile& file, int32_t size);
