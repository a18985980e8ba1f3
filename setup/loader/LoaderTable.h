// The loader's offset table, which the package writer fills in inside the
// loader's file when it appends the payload: the setup-data signature and
// then the table, whose record starts with its marker.
#pragma once

#include <stddef.h>
#include <stdint.h>

inline constexpr int32_t TableNotFilledIn = -1;

struct TLoaderTable {
    int32_t TotalSize = 0;
    int32_t EngineOffset = TableNotFilledIn;
    int32_t EngineStoredSize = 0;
    int32_t EngineSize = 0;
    uint32_t EngineChecksum = 0;
    int32_t DataOffset = 0;
    int32_t FileDataOffset = 0;
};

inline constexpr size_t SignatureSize = 8;
inline constexpr uint8_t SetupSignatureBytes[SignatureSize] = {'i', '1', '0', '9', '-', '3', '2', 0x1A};
inline constexpr size_t TableMarkerSize = 12;
inline constexpr uint8_t TableMarkerBytes[TableMarkerSize] = {'v', 'x', 'L',  'd',  'r',  'T',
                                                              'a', 'b', 0x1A, 0x5C, 0xE3, 0x07};
inline constexpr size_t TableRecordSize = 40;

// The signature and the marker as the loader compares them: the bytes of
// its own table image, which the package writer leaves as they are. The
// arrays above are for the tests; used in the loader, a compiler may place
// them side by side in its data, where the package writer would find the
// table twice.
const uint8_t* OwnSetupSignature();
const uint8_t* OwnTableMarker();

// The table from its 40-byte record; an unfilled table when the record does
// not start with the marker.
TLoaderTable DecodeLoaderTable(const uint8_t* record);

// The table as it stands in this program's image.
TLoaderTable OwnOffsetTable();
