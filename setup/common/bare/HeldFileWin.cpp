#include "HeldFileWin.h"

#include "BareFileApiWin.h"
#include "BareHeap.h"

namespace {

constexpr int DeleteAttempts = 20;
constexpr DWORD DeleteRetryMs = 250;

bool Fail(DWORD* error, DWORD code)
{
    *error = code;
    return false;
}

bool WriteAll(HANDLE file, const uint8_t* bytes, uint32_t size)
{
    DWORD written = 0;
    return WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

bool HoldsExactly(HANDLE file, const uint8_t* expected, uint32_t size, DWORD* error)
{
    DWORD high = 0;
    if (GetFileSize(file, &high) != size || high != 0)
        return Fail(error, ERROR_FILE_CORRUPT);
    uint8_t* held = static_cast<uint8_t*>(BareAlloc(size ? size : 1));
    if (!held)
        return Fail(error, ERROR_NOT_ENOUGH_MEMORY);
    DWORD read = 0;
    bool same =
        SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 && ReadFile(file, held, size, &read, nullptr) && read == size;
    for (uint32_t i = 0; same && i < size; ++i)
        same = held[i] == expected[i];
    BareFree(held);
    return same || Fail(error, ERROR_FILE_CORRUPT);
}

} // namespace

bool THeldFile::Write(const char* path, const uint8_t* engine, uint32_t size, DWORD* error)
{
    const HANDLE created = BareCreateFile(path, GENERIC_WRITE, 0, CREATE_NEW);
    if (created == INVALID_HANDLE_VALUE)
        return Fail(error, GetLastError());
    Created = true;
    FilePath.Append(path);
    const bool written = WriteAll(created, engine, size);
    const DWORD writeError = GetLastError();
    CloseHandle(created);
    if (!written)
        return Fail(error, writeError != NO_ERROR ? writeError : ERROR_HANDLE_DISK_FULL);
    if (!FilePath.Complete())
        return Fail(error, ERROR_NOT_ENOUGH_MEMORY);

    // A program cannot be started while anyone holds its file open for
    // writing, so the writer has to go before the holder comes. Whoever opened
    // the file in between still has it open (and this open fails) or has
    // changed it (and the comparison fails); once held, nobody can.
    Held = BareCreateFile(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (Held == INVALID_HANDLE_VALUE)
        return Fail(error, GetLastError());
    return HoldsExactly(Held, engine, size, error);
}

THeldFile::~THeldFile()
{
    if (Held != INVALID_HANDLE_VALUE)
        CloseHandle(Held);
    if (!Created)
        return;
    // A process that has just ended may still hold its image for a moment.
    for (int attempt = 1; !BareDeleteFile(FilePath.Text()) && attempt < DeleteAttempts; ++attempt) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return;
        Sleep(DeleteRetryMs);
    }
}
