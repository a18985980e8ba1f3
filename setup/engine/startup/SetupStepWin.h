// The private message that moves the background window's step machine on.
#pragma once

#include <windows.h>

inline constexpr UINT WM_SETUPSTEP = 0x133C;
