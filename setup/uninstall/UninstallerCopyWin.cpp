/*
 * Makes the stub's copy of the uninstaller: a private folder in the temporary directory, then the
 * program read whole into memory and written under the folder's own name through the held-file
 * member. Before each stage Make sets the text the stub shows if that stage fails, and every
 * failure comes back with the system's error code.
 */
#include "UninstallerCopyWin.h"

#include "BareFileApiWin.h"
#include "BareHeap.h"
#include "BareSystemWin.h"
#include "StubCommandLine.h"

namespace {

// The whole file, from BareAlloc; null with the system's error code.
uint8_t* ReadWholeFile(const char* path, DWORD* size, DWORD* error)
{
    const HANDLE file = BareCreateFile(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return nullptr;
    }
    DWORD high = 0;
    *size = GetFileSize(file, &high);
    uint8_t* bytes = nullptr;
    // A nonzero high size means 4 GiB or more, refused as too large.
    if (*size == INVALID_FILE_SIZE || high != 0)
        *error = high != 0 ? ERROR_FILE_TOO_LARGE : GetLastError();
    else if (!(bytes = static_cast<uint8_t*>(BareAlloc(*size ? *size : 1))))
        *error = ERROR_NOT_ENOUGH_MEMORY;
    DWORD read = 0;
    if (bytes && (!ReadFile(file, bytes, *size, &read, nullptr) || read != *size)) {
        *error = read != *size && GetLastError() == NO_ERROR ? ERROR_HANDLE_EOF : GetLastError();
        BareFree(bytes);
        bytes = nullptr;
    }
    CloseHandle(file);
    return bytes;
}

} // namespace

bool TUninstallerCopy::Make(const char* program, const char** failedText, DWORD* error)
{
    TBareString tempDir;
    if (!FindTempDir(tempDir)) {
        *failedText = TempFileFailedText;
        *error = GetLastError();
        return false;
    }
    *failedText = TempFileFailedText;
    if (!Folder.Make(tempDir.Text(), UninstallerCopyPrefix, error))
        return false;
    *failedText = CopyFailedText;
    DWORD size = 0;
    uint8_t* bytes = ReadWholeFile(program, &size, error);
    if (!bytes)
        return false;
    TBareString copyPath;
    copyPath.Append(Folder.Path());
    copyPath.Append(Folder.Name());
    const bool written = copyPath.Complete() ? Copy.Write(copyPath.Text(), bytes, size, error)
                                             : (*error = ERROR_NOT_ENOUGH_MEMORY, false);
    BareFree(bytes);
    return written;
}
