#pragma once
// Setup data held in memory: what the fuzzers, the tests and the package
// writer's own read-back use in place of a file on disk.

#include "DataFile.h"

#include <vector>

// Reads from bytes owned by the caller, which must outlive the file.
class TMemoryDataFile : public TDataFile {
public:
    TMemoryDataFile(const uint8_t* data, size_t size) : Data(data), DataSize(size) {}
    explicit TMemoryDataFile(const std::vector<uint8_t>& bytes) : TMemoryDataFile(bytes.data(), bytes.size()) {}
    explicit TMemoryDataFile(std::vector<uint8_t>&&) = delete;

    size_t Read(void* buffer, size_t count) override;
    void Seek(int64_t position) override;
    int64_t Size() override { return static_cast<int64_t>(DataSize); }

private:
    const uint8_t* Data;
    size_t DataSize;
    size_t Position = 0;
};

// Appends everything written to a byte vector.
class TMemoryOutputFile : public TOutputFile {
public:
    void Write(const void* data, size_t count) override;
    std::vector<uint8_t> Bytes;
};
