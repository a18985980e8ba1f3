// The one question every program asks about the system it runs on.
#pragma once

#include <windows.h>

// What the system says it is: major and minor version, build and platform
// (VER_PLATFORM_WIN32s, VER_PLATFORM_WIN32_WINDOWS for the 95 family,
// VER_PLATFORM_WIN32_NT).
OSVERSIONINFOA WindowsVersion();
