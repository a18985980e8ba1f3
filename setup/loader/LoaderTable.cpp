#include "LoaderTable.h"

#include <cstdint>

// The setup-data signature and the table, in initialised data where the
// package writer finds them by their marker. Nothing here writes them, so
// they are read through volatile accesses: the compiler must not fold in
// the unfilled values it can see.
__attribute__((used)) std::array<uint8_t, LoaderTableImageSize> LoaderTableImage = UnfilledLoaderTableImage();

TLoaderOffsetTable OwnOffsetTable()
{
    const volatile uint8_t* image = LoaderTableImage.data();
    uint8_t bytes[TLoaderOffsetTable::RecordSize];
    for (size_t i = 0; i < sizeof bytes; ++i)
        bytes[i] = image[SetupSignatureSize + i];
    // A table whose marker was overwritten stays unfilled, and the loader
    // reports its file as corrupt.
    TLoaderOffsetTable table;
    DecodeRecord(bytes, table);
    return table;
}
