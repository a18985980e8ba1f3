/*
 * Memory from the process heap; a null block is skipped.
 */
#include "BareHeap.h"

#include <windows.h>

void* BareAlloc(size_t size)
{
    return HeapAlloc(GetProcessHeap(), 0, size);
}

void BareFree(void* block)
{
    if (block)
        HeapFree(GetProcessHeap(), 0, block);
}
