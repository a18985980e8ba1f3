// A library that is nothing but its version resource: the sweep package
// installs one version of it over older, equal and newer copies.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
