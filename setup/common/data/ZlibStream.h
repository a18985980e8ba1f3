#pragma once
// The stream decompressor shared by the loader, the start-up load and the
// file extraction: one zlib stream from a source, through two fixed buffers,
// into a sink, with the Adler-32 of everything produced.

#include "DataFile.h"
#include "ZlibErrors.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The standard Adler-32 update; a whole checksum starts from 1.
uint32_t Adler32(uint32_t previous, const void* data, size_t count);

// Where the compressed bytes come from.
class TZlibSource {
public:
    virtual ~TZlibSource() = default;
    // Delivers up to `count` bytes; 0 when nothing is left.
    virtual size_t Read(uint8_t* buffer, size_t count) = 0;
};

// Where the decompressed bytes go.
class TZlibSink {
public:
    virtual ~TZlibSink() = default;
    // Takes up to `count` bytes and returns how many it took.
    virtual size_t Write(const uint8_t* data, size_t count) = 0;
};

// Size limit of a sink that takes everything offered.
inline constexpr int64_t UnlimitedSink = -1;

// A file positioned at the stream. The decompressor never asks for more
// than is left of the stored size, so a file that cannot deliver it has
// ended early: an input/output error, like any other short read.
class TFileSource : public TZlibSource {
public:
    explicit TFileSource(TDataFile& file) : File(file) {}
    size_t Read(uint8_t* buffer, size_t count) override
    {
        ReadExact(File, buffer, count);
        return count;
    }

private:
    TDataFile& File;
};

// Appends to a byte string, at most `limit` bytes in all.
class TMemorySink : public TZlibSink {
public:
    TMemorySink(std::string& destination, int64_t limit) : Destination(destination), Limit(limit) {}
    size_t Write(const uint8_t* data, size_t count) override;

private:
    std::string& Destination;
    int64_t Limit;
};

// Writes to a file, at most `limit` bytes in all.
class TFileSink : public TZlibSink {
public:
    TFileSink(TOutputFile& file, int64_t limit) : File(file), Limit(limit) {}
    size_t Write(const uint8_t* data, size_t count) override;
    int64_t Written() const { return Taken; }

private:
    TOutputFile& File;
    int64_t Limit;
    int64_t Taken = 0;
};

struct TInflateResult {
    bool Ok;           // false when the sink refused bytes
    uint32_t Checksum; // Adler-32 of every byte produced
};

// Size of the input and of the output buffer.
inline constexpr size_t InflateBufferSize = 32000;

// Decompresses one zlib stream of which at most `storedSize` bytes are taken
// from `source`, handing every produced byte to `sink`. Raises EZlibDataError
// for a damaged stream, and also when input remains after the stream's end
// marker (its stored size does not match it); EZlibInternalError for an
// unexpected decompressor code; std::bad_alloc when it runs out of memory.
TInflateResult InflateToSink(TZlibSource& source, int64_t storedSize, TZlibSink& sink);
