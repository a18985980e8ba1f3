// A program written out to be run. The file is created new, so no file
// or link that someone else put under its name is ever written through, and
// from the moment its bytes have been checked until this object goes the
// process holds it open for reading with others allowed only to read: nobody
// can write, rename or delete it while it waits to be started or runs.
#pragma once

#include <windows.h>

#include <stdint.h>

#include "BareString.h"

class THeldFile {
public:
    THeldFile() = default;
    // Lets go of the file and deletes it, trying again for a while.
    ~THeldFile();
    THeldFile(const THeldFile&) = delete;
    THeldFile& operator=(const THeldFile&) = delete;

    // Writes `size` bytes of `engine` to `path`; false with the system's error
    // code when the file cannot be created, or when it no longer holds exactly
    // these bytes once it is held.
    bool Write(const char* path, const uint8_t* engine, uint32_t size, DWORD* error);

    const char* Path() const { return FilePath.Text(); }

private:
    TBareString FilePath;
    bool Created = false;
    HANDLE Held = INVALID_HANDLE_VALUE;
};
