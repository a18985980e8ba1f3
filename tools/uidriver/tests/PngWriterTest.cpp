/*
 * Checks EncodePng by taking its output apart with zlib. ReadChunks verifies the signature, splits
 * the chunks and checks each CRC. The test then compares the header fields, inflates the image
 * data and compares the raw rows. Sizes that disagree with the pixel count must raise UiError.
 */
#include "PngWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "UiError.h"

namespace uidriver {
namespace {

// Most significant byte first, as PNG stores chunk lengths, sizes and CRCs.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// Splits a PNG into its chunks, checking the signature and every CRC.
std::vector<Chunk> ReadChunks(const std::vector<std::uint8_t>& png)
{
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(png.size() >= 8 && std::equal(signature, signature + 8, png.begin()));
    std::vector<Chunk> chunks;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence 12 bytes
    // beside the data. The loop stops once fewer than 12 bytes remain.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t length = BigEndian32(png, at);
        Chunk chunk{std::string(png.begin() + at + 4, png.begin() + at + 8),
                    std::vector<std::uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)};
        // The CRC covers type and data but not the length field, so it starts at at + 4.
        uLong crc = crc32(0L, png.data() + at + 4, 4 + length);
        EXPECT_EQ(BigEndian32(png, at + 8 + length), crc) << chunk.type;
        chunks.push_back(chunk);
        at += 12 + length;
    }
    return chunks;
}

TEST(PngWriter, WritesHeaderRowsAndEnd)
{
    // 2x2: red, green / blue, white.
    std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::vector<Chunk> chunks = ReadChunks(EncodePng(2, 2, rgb));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    // Width 2 and height 2 as big-endian 32-bit numbers, then bit depth 8, colour type 2 (RGB),
    // and compression, filter and interlace methods 0.
    EXPECT_EQ(chunks[0].data, (std::vector<std::uint8_t>{0, 0, 0, 2, 0, 0, 0, 2, 8, 2, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    // Each row is one filter byte plus 2 pixels of 3 bytes: (1 + 6) * 2 = 14.
    std::vector<std::uint8_t> rows(14);
    uLongf size = rows.size();
    ASSERT_EQ(uncompress(rows.data(), &size, chunks[1].data.data(), chunks[1].data.size()), Z_OK);
    EXPECT_EQ(size, 14u);
    // Each row starts with filter type 0, followed by its pixels unchanged.
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255}));
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());
}

TEST(PngWriter, RefusesSizesThatDoNotAgree)
{
    // 11 bytes where 2x2 RGB needs 12; then a zero width.
    EXPECT_THROW(EncodePng(2, 2, std::vector<std::uint8_t>(11)), UiError);
    EXPECT_THROW(EncodePng(0, 1, {}), UiError);
}

} // namespace
} // namespace uidriver
