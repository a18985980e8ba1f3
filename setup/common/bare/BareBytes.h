// Little-endian numbers and byte comparisons without a C library.
#pragma once

#include <stddef.h>
#include <stdint.h>

inline int32_t GetLe32(const uint8_t* bytes, size_t at)
{
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                                static_cast<uint32_t>(bytes[at + 2]) << 16 |
                                static_cast<uint32_t>(bytes[at + 3]) << 24);
}

inline uint16_t GetLe16(const uint8_t* bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline bool SameBytes(const uint8_t* a, const uint8_t* b, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}
