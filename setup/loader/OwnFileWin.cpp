/*
 * Opens the loader's own file for reading, with others allowed only to read, and records its
 * 64-bit size. It then exposes the file through TOwnFile, whose ReadAt seeks and reads on the held
 * handle.
 */
#include "OwnFileWin.h"

#include "BareFileApiWin.h"

namespace {

bool ReadAtHandle(void* context, int64_t offset, void* buffer, uint32_t count, uint32_t* systemError)
{
    const HANDLE handle = static_cast<HANDLE>(context);
    *systemError = 0;
    LONG high = static_cast<LONG>(offset >> 32);
    // A negative offset is refused as ERROR_NEGATIVE_SEEK before any seek.
    if (offset < 0) {
        *systemError = ERROR_NEGATIVE_SEEK;
        return false;
    }
    // INVALID_SET_FILE_POINTER is also a valid low half of a position (as in offset 0x1FFFFFFFF),
    // so only a changed last error marks a failure.
    SetLastError(NO_ERROR);
    if (SetFilePointer(handle, static_cast<LONG>(offset & 0xFFFFFFFF), &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
        GetLastError() != NO_ERROR) {
        *systemError = GetLastError();
        return false;
    }
    DWORD read = 0;
    if (!ReadFile(handle, buffer, count, &read, nullptr)) {
        *systemError = GetLastError();
        return false;
    }
    // A short read returns false with systemError still 0, which callers report as the file having
    // ended.
    return read == count;
}

} // namespace

TOwnFileWin::~TOwnFileWin()
{
    if (Handle != INVALID_HANDLE_VALUE)
        CloseHandle(Handle);
}

bool TOwnFileWin::Open(const char* path, DWORD* error)
{
    Handle = BareCreateFile(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (Handle == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return false;
    }
    DWORD high = 0;
    SetLastError(NO_ERROR);
    const DWORD low = GetFileSize(Handle, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
        *error = GetLastError();
        return false;
    }
    File.Context = Handle;
    // For example, high 1 and low 5 give 4294967301.
    File.Size = static_cast<int64_t>(high) << 32 | low;
    File.ReadAt = ReadAtHandle;
    return true;
}
