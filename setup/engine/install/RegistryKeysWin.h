// Opening registry keys and writing values during the installation run.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "RegistryRootWin.h"
#include "Undo.h"

// Opens `subkey` below `root` with query and set access, creating it and any
// missing parent. Each key this creates is logged at once, parent first, for
// removal when it is empty, so that a rollback leaves no key the run made.
// Returns the system's error code; `key` is set only on success.
LONG CreateKeyLogged(HKEY root, const std::string& subkey, TUndoChanges& log, HKEY& key);

// Closes the key, if one was opened, when it goes.
class TRegKeyCloser {
public:
    TRegKeyCloser() = default;
    ~TRegKeyCloser()
    {
        if (Key)
            RegCloseKey(Key);
    }
    TRegKeyCloser(const TRegKeyCloser&) = delete;
    TRegKeyCloser& operator=(const TRegKeyCloser&) = delete;

    HKEY Key = nullptr;
};

// Whether the key exists, also when we may not read it.
bool RegistryKeyExists(HKEY root, const std::string& subkey);
// Writes one value of an open key, a text in code page 936 (see
// RegSetValue936); `keyPath` names the key for the fault hook. Returns the
// system's error code.
LONG SetRegistryValue(HKEY key, const std::string& keyPath, const std::string& valueName, DWORD type, const void* data,
                      DWORD size);
