/*
 * Implements the data and output file interfaces over Win32 handles. Each opens its file by name
 * through CreateFile936 with its own access and sharing, and every failed system call becomes
 * RaiseSysError with the error code. Reads and writes loop in MaxChunk pieces. THandleOutputFile
 * marks its handle invalid once closed, so that the destructor and a later Write do not touch the
 * closed handle.
 */
#include "HandleFileWin.h"

#include "FileApiWin.h"
#include "SysErrorWin.h"

#include <algorithm>

namespace {

HANDLE OpenOrFail(const std::string& path, DWORD access, DWORD share, DWORD disposition)
{
    HANDLE handle = CreateFile936(path, access, share, disposition);
    if (handle == INVALID_HANDLE_VALUE)
        RaiseSysError(GetLastError());
    return handle;
}

// ReadFile and WriteFile take at most a DWORD per call.
constexpr size_t MaxChunk = 0x40000000;

} // namespace

THandleDataFile::THandleDataFile(const std::string& path)
    : Handle(OpenOrFail(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING))
{}

THandleDataFile::~THandleDataFile()
{
    CloseHandle(Handle);
}

size_t THandleDataFile::Read(void* buffer, size_t count)
{
    size_t total = 0;
    while (total < count) {
        DWORD wanted = static_cast<DWORD>(std::min(count - total, MaxChunk));
        DWORD read = 0;
        if (!ReadFile(Handle, static_cast<char*>(buffer) + total, wanted, &read, nullptr))
            RaiseSysError(GetLastError());
        // A zero-byte read is the end of the file, and the short total is returned.
        if (read == 0)
            break;
        total += read;
    }
    return total;
}

// The setup formats use 32-bit offsets; the ...Ex forms of these calls are
// missing before Windows 2000.
void THandleDataFile::Seek(int64_t position)
{
    if (position < 0)
        RaiseSysError(ERROR_NEGATIVE_SEEK);
    // With no high part passed, only offsets up to MAXLONG (2^31 - 1) can be reached.
    if (position > MAXLONG)
        RaiseSysError(ERROR_SEEK);
    if (SetFilePointer(Handle, static_cast<LONG>(position), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        RaiseSysError(GetLastError());
}

int64_t THandleDataFile::Size()
{
    DWORD high = 0;
    DWORD low = GetFileSize(Handle, &high);
    // INVALID_FILE_SIZE can be the real low half of a large file, so it is treated as a failure
    // only together with a nonzero error code.
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        RaiseSysError(GetLastError());
    // For example, high 1 and low 0x10 give 0x100000010.
    return static_cast<int64_t>(high) << 32 | low;
}

THandleOutputFile::THandleOutputFile(const std::string& path)
    : Handle(OpenOrFail(path, GENERIC_WRITE, 0, CREATE_ALWAYS))
{}

THandleOutputFile::~THandleOutputFile()
{
    if (Handle != INVALID_HANDLE_VALUE)
        CloseHandle(Handle);
}

void THandleOutputFile::Write(const void* data, size_t count)
{
    if (Handle == INVALID_HANDLE_VALUE)
        RaiseSysError(ERROR_INVALID_HANDLE);
    size_t total = 0;
    while (total < count) {
        DWORD chunk = static_cast<DWORD>(std::min(count - total, MaxChunk));
        DWORD written = 0;
        if (!WriteFile(Handle, static_cast<const char*>(data) + total, chunk, &written, nullptr))
            RaiseSysError(GetLastError());
        // A successful call that writes nothing is treated as a full disk, which also keeps the
        // loop from spinning.
        if (written == 0)
            RaiseSysError(ERROR_HANDLE_DISK_FULL);
        total += written;
    }
}

void THandleOutputFile::Close()
{
    HANDLE handle = Handle;
    // The field is cleared before closing, so a failure that raises does not leave the destructor
    // a handle to close again.
    Handle = INVALID_HANDLE_VALUE;
    if (handle != INVALID_HANDLE_VALUE && !CloseHandle(handle))
        RaiseSysError(GetLastError());
}
