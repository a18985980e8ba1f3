// Functions looked up at run time, in DLLs that the system does not always
// take from its own folder (mpr, version) or whose older versions lack them
// (shell32): loaded by their full path in the system folder, so
// that a DLL of the same name beside the engine is never picked up.
#pragma once

#include <windows.h>

// Null when the DLL or the function is missing.
FARPROC SystemLibraryFunction(const char* dllName, const char* functionName);

template <class F>
F SystemFunction(const char* dllName, const char* functionName)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(SystemLibraryFunction(dllName, functionName)));
}
