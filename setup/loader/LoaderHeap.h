// Memory for the loader's own code and the decompressor it carries. The
// loader takes it from the process heap; the tests from the C library.
#pragma once

#include <stddef.h>

// Null when there is no memory left.
void* LoaderAlloc(size_t size);
// Takes null too.
void LoaderFree(void* block);
