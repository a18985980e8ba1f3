/*
 * Process-heap allocation for the loader.
 */
#include "LoaderHeap.h"

#include <windows.h>

void* LoaderAlloc(size_t size)
{
    return HeapAlloc(GetProcessHeap(), 0, size);
}

void LoaderFree(void* block)
{
    // Skips null so LoaderFree accepts it.
    if (block)
        HeapFree(GetProcessHeap(), 0, block);
}
