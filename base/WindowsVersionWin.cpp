/*
 * Returns the system's version record; its fields stay zero if GetVersionExA fails.
 */
#include "WindowsVersionWin.h"

OSVERSIONINFOA WindowsVersion()
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
    GetVersionExA(&info);
    return info;
}
