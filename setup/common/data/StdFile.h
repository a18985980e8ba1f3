#pragma once
// Files on disk through the C library, for the build tools, the tests and
// the benchmarks.

#include "DataFile.h"

#include <cstdio>
#include <string>

class TStdDataFile : public TDataFile {
public:
    explicit TStdDataFile(const std::string& path);
    ~TStdDataFile() override;
    TStdDataFile(const TStdDataFile&) = delete;
    TStdDataFile& operator=(const TStdDataFile&) = delete;

    size_t Read(void* buffer, size_t count) override;
    void Seek(int64_t position) override;
    int64_t Size() override;

private:
    std::FILE* File;
    std::string Path;
};

class TStdOutputFile : public TOutputFile {
public:
    explicit TStdOutputFile(const std::string& path);
    ~TStdOutputFile() override;
    TStdOutputFile(const TStdOutputFile&) = delete;
    TStdOutputFile& operator=(const TStdOutputFile&) = delete;

    void Write(const void* data, size_t count) override;
    // Flushes and closes, raising EInOutError if the data did not reach the file.
    void Close();

private:
    std::FILE* File;
    std::string Path;
};
