/*
 * Builds byte fixtures for the reader tests: zlib streams from compress2, blocks made of
 * EncodeBlockHead's head followed by a payload, and reproducible content. CompressedBlock and
 * RawBlock derive the head from the contents, with the checksum being the Adler-32 from 1 of the
 * uncompressed bytes. BlockWithHead writes whatever fields it is given, so tests can forge wrong
 * ones.
 */
#include "BlockBuilder.h"

#include "ZlibStream.h"

#include <zlib.h>

#include <stdexcept>

TBytes ToBytes(const std::string& text)
{
    return TBytes(text.begin(), text.end());
}

TBytes Concat(const std::vector<TBytes>& parts)
{
    TBytes all;
    for (const TBytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TBytes ZlibStream(const TBytes& contents)
{
    // compressBound gives the largest stream compress2 can produce, so the buffer always suffices;
    // it is then cut to the length written.
    uLongf size = compressBound(contents.size());
    TBytes stream(size);
    if (compress2(stream.data(), &size, contents.data(), contents.size(), 9) != Z_OK)
        throw std::runtime_error("compress2 failed");
    stream.resize(size);
    return stream;
}

TBytes BlockWithHead(int32_t storedSize, int32_t size, uint32_t checksum, const TBytes& payload)
{
    auto head = EncodeBlockHead(storedSize, size, checksum);
    return Concat({TBytes(head.begin(), head.end()), payload});
}

TBytes CompressedBlock(const TBytes& contents)
{
    TBytes stream = ZlibStream(contents);
    return BlockWithHead(static_cast<int32_t>(stream.size()), static_cast<int32_t>(contents.size()),
                         Adler32(1, contents.data(), contents.size()), stream);
}

TBytes RawBlock(const TBytes& contents)
{
    return BlockWithHead(RawBlockStoredSize, static_cast<int32_t>(contents.size()),
                         Adler32(1, contents.data(), contents.size()), contents);
}

TBytes VariedBytes(size_t count, uint32_t seed)
{
    TBytes bytes(count);
    uint32_t state = seed;
    for (uint8_t& byte : bytes) {
        // The same seed always gives the same bytes, each one of 40 values counted from 'A'.
        state = state * 1103515245u + 12345u;
        // Mostly a small alphabet, so it compresses some but not to nothing.
        byte = static_cast<uint8_t>((state >> 16) % 40 + 'A');
    }
    return bytes;
}
