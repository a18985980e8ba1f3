/*
 * Opens the file with share mode 0, so no other opener can share it, then hands the handle to the
 * C run time as a FILE stream.
 */
#include "UnsharedFile.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include "FileApiWin.h"

std::FILE* OpenUnsharedForReading(const std::string& path)
{
    HANDLE handle = CreateFile936(path, GENERIC_READ, 0, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    // From here the run time owns the handle: fclose closes it.
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    // While no descriptor exists, the handle still belongs to this code and is closed here.
    if (descriptor == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "rb");
    // The descriptor owns the handle now, so closing it closes the handle too.
    if (!file)
        _close(descriptor);
    return file;
}
