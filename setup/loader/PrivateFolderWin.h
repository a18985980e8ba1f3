// The loader's own folder inside the temporary directory, which the setup
// engine runs from. The folder is made new by this process under a name that
// nothing holds yet, never found and reused, so nothing can have been put in
// it beforehand: a DLL lying beside the engine would be loaded with it, before
// any of its own precautions run. On NT only this user, the administrators
// and the system may open it or what is made in it.
#pragma once

#include <windows.h>

#include "LoaderString.h"

class TPrivateFolder {
public:
    TPrivateFolder() = default;
    // Removes the folder, which must be empty again by then.
    ~TPrivateFolder();
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;

    // Makes the folder in `parentDir` (which ends in a backslash); false with
    // the system's error code when none can be made.
    bool Make(const char* parentDir, DWORD* error);

    // INS….TMP, as the system names its temporary files.
    const char* Name() const { return FolderName; }
    // The full path, ending in a backslash.
    const char* Path() const { return FolderPath.Text(); }

private:
    char FolderName[16] = {};
    TLoaderString FolderPath;
    bool Made = false;
};
