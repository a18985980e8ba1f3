/*
 * Turns a byte buffer into one zlib stream, through zlib's compress2 at level 9 or through zopfli
 * in its zlib format. CompressToZlibStream chooses by TCompression: Zopfli goes to zopfli and
 * every other value to zlib.
 */
#include "Compressor.h"

#include <zlib.h>
#include <zopfli/zopfli.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

std::vector<uint8_t> WithZlib(const std::vector<uint8_t>& contents)
{
    // compressBound gives the worst-case stream size, so the buffer suffices; compress2 then
    // lowers size to the bytes written.
    uLongf size = compressBound(static_cast<uLong>(contents.size()));
    std::vector<uint8_t> stream(size);
    int result = compress2(stream.data(), &size, contents.data(), static_cast<uLong>(contents.size()), 9);
    // A memory failure surfaces as std::bad_alloc; any other failure becomes a runtime_error with
    // the zlib code.
    if (result == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (result != Z_OK)
        throw std::runtime_error("zlib compression failed with code " + std::to_string(result));
    stream.resize(size);
    return stream;
}

std::vector<uint8_t> WithZopfli(const std::vector<uint8_t>& contents)
{
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    unsigned char* out = nullptr;
    size_t outSize = 0;
    ZopfliCompress(&options, ZOPFLI_FORMAT_ZLIB, contents.data(), contents.size(), &out, &outSize);
    // Zopfli hands back a buffer from malloc; owned frees it after the copy, even when building
    // the vector throws.
    std::unique_ptr<unsigned char, decltype(&std::free)> owned(out, &std::free);
    return std::vector<uint8_t>(out, out + outSize);
}

} // namespace

std::vector<uint8_t> CompressToZlibStream(const std::vector<uint8_t>& contents, TCompression method)
{
    return method == TCompression::Zopfli ? WithZopfli(contents) : WithZlib(contents);
}
