/*
 * Builds a PNG file in memory: the signature, an IHDR chunk, a single IDAT chunk holding all rows
 * zlib-compressed, and an empty IEND chunk. Every chunk is written by PutChunk, which frames the
 * data with a big-endian length and a CRC-32 computed over the type and data.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <string>

#include "UiError.h"

namespace uidriver {

namespace {

// Most significant byte first, as PNG requires: 0x00000102 is written as 00 00 01 02.
void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data)
{
    PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    // The offset of the type is kept so that the CRC covers the type and data but not the length
    // before them.
    std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    PutBigEndian32(out, static_cast<std::uint32_t>(crc));
}

std::vector<std::uint8_t> Header(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> header;
    PutBigEndian32(header, width);
    PutBigEndian32(header, height);
    header.push_back(8); // bits per sample
    header.push_back(2); // colour type: RGB
    header.push_back(0); // deflate
    header.push_back(0); // no filtering beyond the per-row byte
    header.push_back(0); // not interlaced
    return header;
}

// Each row is preceded by its filter type; 0 leaves the bytes as they are.
std::vector<std::uint8_t> CompressedRows(std::uint32_t width, std::uint32_t height,
                                         const std::vector<std::uint8_t>& rgb)
{
    // For width 10 a row holds 30 pixel bytes and 31 raw bytes with its filter byte, so height 2
    // gives 62 raw bytes.
    std::size_t rowBytes = std::size_t{width} * 3;
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + y * rowBytes, rgb.begin() + (y + 1) * rowBytes);
    }
    // compressBound gives the worst-case output size, so one compress2 call always has room; size
    // is then updated to the real length and the buffer cut to it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> compressed(size);
    if (compress2(compressed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        throw UiError("cannot compress the picture");
    }
    compressed.resize(size);
    return compressed;
}

} // namespace

std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgb)
{
    // Checking the size first keeps the row slices in CompressedRows inside rgb; a 2x2 picture
    // must bring exactly 12 bytes, and an empty picture is refused.
    if (width == 0 || height == 0 || rgb.size() != std::size_t{width} * height * 3) {
        throw UiError("picture of " + std::to_string(width) + "x" + std::to_string(height) + " with " +
                      std::to_string(rgb.size()) + " bytes");
    }
    static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> png(std::begin(kSignature), std::end(kSignature));
    PutChunk(png, "IHDR", Header(width, height));
    PutChunk(png, "IDAT", CompressedRows(width, height, rgb));
    PutChunk(png, "IEND", {});
    return png;
}

} // namespace uidriver
