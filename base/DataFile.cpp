/*
 * Makes a short read a fatal input/output error for callers that need whole records.
 */
#include "DataFile.h"

void ReadExact(TDataFile& file, void* buffer, size_t count)
{
    if (file.Read(buffer, count) != count)
        throw EInOutError(ReadBeyondEndText);
}
