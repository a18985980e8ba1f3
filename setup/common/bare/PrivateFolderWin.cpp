#include "PrivateFolderWin.h"

#include "BareFileApiWin.h"

namespace {

bool PathExists(const char* path)
{
    return BareFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

bool TPrivateFolder::Make(const char* parentDir, const char* prefix, DWORD* error)
{
    TFolderSecurity security;
    if (!security.MakeForThisProcess(error))
        return false;
    SECURITY_ATTRIBUTES* attributes = security.Get();
    // Numbered from 1 to FFFF, starting from the clock, as the system numbers
    // its temporary files; a name in use is passed over.
    const unsigned first = (GetTickCount() ^ GetCurrentProcessId()) % 0xFFFF;
    for (unsigned tried = 0; tried < 0xFFFF; ++tried) {
        wsprintfA(FolderName, "%.3s%X.TMP", prefix, (first + tried) % 0xFFFF + 1);
        TBareString path;
        path.Append(parentDir);
        path.Append(FolderName);
        if (!path.Complete()) {
            *error = ERROR_NOT_ENOUGH_MEMORY;
            return false;
        }
        if (BareCreateDirectory(path.Text(), attributes)) {
            Made = true;
            FolderPath.Append(path.Text());
            FolderPath.Append('\\');
            return FolderPath.Complete();
        }
        // Whatever the error code says, a name that is taken is passed over; any
        // other failure ends the search.
        *error = GetLastError();
        if (!PathExists(path.Text()))
            return false;
    }
    *error = ERROR_ALREADY_EXISTS;
    return false;
}

TPrivateFolder::~TPrivateFolder()
{
    if (Made)
        BareRemoveDirectory(FolderPath.Text());
}
