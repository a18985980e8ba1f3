#include "SystemLibraryWin.h"

#include <string>

// The test program uses this too: nothing of the setup programs' helpers.
FARPROC SystemLibraryFunction(const char* dllName, const char* functionName)
{
    char dir[MAX_PATH];
    const UINT length = GetSystemDirectoryA(dir, sizeof dir);
    if (length == 0 || length >= sizeof dir)
        return nullptr;
    // The system folder is never a drive's root, so never ends in a backslash.
    const std::string path = std::string(dir, length) + '\\' + dllName;
    HMODULE library = GetModuleHandleA(path.c_str());
    if (!library)
        library = LoadLibraryA(path.c_str());
    return library ? GetProcAddress(library, functionName) : nullptr;
}
