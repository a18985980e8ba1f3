/*
 * C library allocation for tests; free itself accepts null.
 */
#include "LoaderHeap.h"

#include <stdlib.h>

void* LoaderAlloc(size_t size)
{
    return malloc(size);
}

void LoaderFree(void* block)
{
    free(block);
}
