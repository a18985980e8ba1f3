// Opening registry keys for writing during the installation run.
#pragma once

#include <windows.h>

#include <string>

#include "Undo.h"

// Opens `subkey` below `root` with query and set access, creating it and any
// missing parent. Each key this creates is logged at once, parent first, for
// removal when it is empty, so that a rollback leaves no key the run made.
// Returns the system's error code; `key` is set only on success.
LONG CreateKeyLogged(HKEY root, const std::string& subkey, TUndoChanges& log, HKEY& key);
