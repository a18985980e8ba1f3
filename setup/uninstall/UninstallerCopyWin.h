// The stub's copy of the uninstaller: a file made new in a private folder
// that the stub makes new in the temporary directory (on NT open only to the
// administrators and the system when the stub runs with their rights), written
// through the handle that created it and then held so that nobody can change,
// rename or delete it while it waits to be started or runs. Both go when the
// object goes. It links no C or C++ run time.
#pragma once

#include <windows.h>

#include "HeldFileWin.h"
#include "PrivateFolderWin.h"

class TUninstallerCopy {
public:
    // Copies `program`; false with the stub's text for what failed and the
    // system's error code. What was made by then goes with the object.
    bool Make(const char* program, const char** failedText, DWORD* error);

    const char* Path() const { return Copy.Path(); }

private:
    // Declared first, so that it is removed after the copy in it.
    TPrivateFolder Folder;
    THeldFile Copy;
};
