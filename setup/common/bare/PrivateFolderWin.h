// A program's own folder inside the temporary directory, which a program it
// writes there runs from. The folder is made new by this process under a name
// that nothing holds yet, never found and reused, so nothing can have been put
// in it beforehand: a DLL lying beside the program would be loaded with it,
// before any of its own precautions run. On NT only the administrators and
// the system may open it or what is made in it, and this user too unless the
// process runs with the administrators' rights: an elevated program must not
// run from a folder that the user's other, unelevated programs can change.
#pragma once

#include <windows.h>

#include "BareString.h"
#include "FolderSecurityWin.h"

class TPrivateFolder {
public:
    TPrivateFolder() = default;
    // Removes the folder, which must be empty again by then.
    ~TPrivateFolder();
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;

    // Makes the folder in `parentDir` (which ends in a backslash) under a name
    // that starts with `prefix` (at most 3 bytes); false with the system's
    // error code when none can be made.
    bool Make(const char* parentDir, const char* prefix, DWORD* error);

    // <prefix>….TMP, as the system names its temporary files.
    const char* Name() const { return FolderName; }
    // The full path, ending in a backslash.
    const char* Path() const { return FolderPath.Text(); }

private:
    char FolderName[16] = {};
    TBareString FolderPath;
    bool Made = false;
};
