/*
 * Memory from the C library's malloc and free.
 */
#include "BareHeap.h"

#include <stdlib.h>

void* BareAlloc(size_t size)
{
    return malloc(size);
}

void BareFree(void* block)
{
    free(block);
}
