#include "SystemLibraryWin.h"

#include "CmnFunc2Win.h"

FARPROC SystemLibraryFunction(const char* dllName, const char* functionName)
{
    const std::string path = WithBackslash(SystemDir()) + dllName;
    HMODULE library = GetModuleHandleA(path.c_str());
    if (!library)
        library = LoadLibraryA(path.c_str());
    return library ? GetProcAddress(library, functionName) : nullptr;
}
