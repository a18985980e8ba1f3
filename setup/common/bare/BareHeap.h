// Memory for the programs that link no C or C++ run time (and for the
// decompressor the loader carries): they take it from the process heap, the
// native tests from the C library.
#pragma once

#include <stddef.h>

// Null when there is no memory left.
void* BareAlloc(size_t size);
// Takes null too.
void BareFree(void* block);
