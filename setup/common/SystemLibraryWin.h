// Functions looked up at run time: those that older systems lack (a program
// that imports one does not start there at all) and those of DLLs that the
// system does not always take from its own folder (mpr, version, ole32).
// The DLL is loaded by its full path in the system folder, so that one of the
// same name beside the program is never picked up, and stays loaded.
#pragma once

#include <windows.h>

// Null when the DLL or the function is missing.
FARPROC SystemLibraryFunction(const char* dllName, const char* functionName);

template <class F>
F SystemFunction(const char* dllName, const char* functionName)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(SystemLibraryFunction(dllName, functionName)));
}
