// The loader's own file, opened once and held until the loader ends: others
// may read it (the setup engine reads its data from it by name) but nobody
// may change, rename or delete it meanwhile.
#pragma once

#include <windows.h>

#include "LoaderPayload.h"

class TOwnFileWin {
public:
    TOwnFileWin() = default;
    ~TOwnFileWin();
    TOwnFileWin(const TOwnFileWin&) = delete;
    TOwnFileWin& operator=(const TOwnFileWin&) = delete;

    // False with the system's error code when it cannot be opened.
    bool Open(const char* path, DWORD* error);
    const TOwnFile& Reader() const { return File; }

private:
    HANDLE Handle = INVALID_HANDLE_VALUE;
    TOwnFile File{};
};
