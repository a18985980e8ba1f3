#pragma once
// The files the setup programs read their data from and write extracted
// files to, as seen by the portable readers. Windows code implements them
// over file handles; tools and tests over the C library or memory.

#include <cstddef>
#include <cstdint>

#include "Error.h"

// A file that cannot be opened, read or written, or that ends before a read
// that needs a fixed number of bytes is complete; also any other failed
// system call (RaiseSysError).
class EInOutError : public EError {
public:
    using EError::EError;
};

// The text of the input/output error raised when a file ends too early.
inline constexpr const char* ReadBeyondEndText = "Read beyond end of file";

class TDataFile {
public:
    virtual ~TDataFile() = default;
    // Reads up to `count` bytes at the current position and returns how many
    // came; fewer than asked only at the end of the file. Raises EInOutError
    // when the read itself fails.
    virtual size_t Read(void* buffer, size_t count) = 0;
    virtual void Seek(int64_t position) = 0;
    virtual int64_t Size() = 0;
};

// Reads exactly `count` bytes; raises EInOutError when the file ends first.
void ReadExact(TDataFile& file, void* buffer, size_t count);

class TOutputFile {
public:
    virtual ~TOutputFile() = default;
    // Writes all `count` bytes or raises EInOutError.
    virtual void Write(const void* data, size_t count) = 0;
};
