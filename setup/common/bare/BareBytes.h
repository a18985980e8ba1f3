// Byte comparisons without a C library.
#pragma once

#include <stddef.h>
#include <stdint.h>

inline bool SameBytes(const uint8_t* a, const uint8_t* b, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}
