// A predefined registry root as the log stores it: its handle's 32-bit value.
// On a 64-bit build the handle is that value sign-extended
// (HKEY_LOCAL_MACHINE is 0xFFFFFFFF80000002 there).
#pragma once

#include <windows.h>

#include <cstdint>

inline HKEY RegistryRootKey(uint32_t root)
{
    return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(root)));
}

inline uint32_t RegistryRootValue(HKEY root)
{
    return static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(root));
}
