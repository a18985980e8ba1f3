/*
 * Holds the record functions that check a fixed signature first: the slice head and the loader
 * table return false, leaving the output untouched, when the bytes begin otherwise.
 */
#include "Struct.h"

#include <algorithm>

void EncodeSliceHead(uint32_t sliceSize, uint8_t* bytes)
{
    TSliceHead head;
    head.SliceSize = sliceSize;
    EncodeRecord(head, bytes);
}

bool DecodeSliceHead(const uint8_t* bytes, uint32_t& sliceSize)
{
    if (!std::equal(SliceSignature.begin(), SliceSignature.end(), bytes))
        return false;
    TSliceHead head;
    DecodeRecord(bytes, head);
    sliceSize = head.SliceSize;
    return true;
}

bool DecodeRecord(const uint8_t* bytes, TLoaderOffsetTable& record)
{
    if (!std::equal(LoaderTableMarker.begin(), LoaderTableMarker.end(), bytes))
        return false;
    ReadLayout(bytes, record);
    return true;
}
