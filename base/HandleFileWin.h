// Files over Win32 handles for the readers of the setup data. A failed
// open, read or write raises EInOutError with the system's text for the
// error, which is what the user sees.
#pragma once

#include <windows.h>

#include <string>

#include "DataFile.h"

// Opened for reading; others may read it too (a running program's own file
// can be opened this way while it runs).
class THandleDataFile : public TDataFile {
public:
    explicit THandleDataFile(const std::string& path);
    // Takes over a handle the caller opened for reading.
    explicit THandleDataFile(HANDLE handle) : Handle(handle) {}
    ~THandleDataFile() override;
    THandleDataFile(const THandleDataFile&) = delete;
    THandleDataFile& operator=(const THandleDataFile&) = delete;

    size_t Read(void* buffer, size_t count) override;
    void Seek(int64_t position) override;
    int64_t Size() override;

private:
    HANDLE Handle;
};

// Created (or emptied) for writing, not shared while it is open.
class THandleOutputFile : public TOutputFile {
public:
    explicit THandleOutputFile(const std::string& path);
    // Takes over a handle the caller opened for writing.
    explicit THandleOutputFile(HANDLE handle) : Handle(handle) {}
    ~THandleOutputFile() override;
    THandleOutputFile(const THandleOutputFile&) = delete;
    THandleOutputFile& operator=(const THandleOutputFile&) = delete;

    void Write(const void* data, size_t count) override;
    // Closes the file, raising EInOutError if that fails.
    void Close();

private:
    HANDLE Handle;
};
