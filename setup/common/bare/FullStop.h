// When an error text gets a "." at its end: when its last byte is above that
// of ".". A byte comparison, so a text ending in a full-width stop (whose
// trail byte is above it) gets one too, and one ending in "!", "-" or a
// blank does not. Header only: the programs with and without a run time
// share it.
#pragma once

#include <stddef.h>

inline bool NeedsFullStop(const char* text, size_t length)
{
    return length > 0 && static_cast<unsigned char>(text[length - 1]) > static_cast<unsigned char>('.');
}
