// Loader files in memory for the tests of the loader's checks: an image,
// the engine's zlib stream, the setup data (signature and header block) and
// a slice, with the offset table that describes them.
#pragma once

#include "BlockBuilder.h"
#include "Struct.h"

struct TTestLoaderFile {
    TBytes Bytes;
    TLoaderOffsetTable Table;
    // Where the header block starts (after the signature).
    size_t HeaderBlockOffset = 0;
};

TTestLoaderFile BuildLoaderFile(const TBytes& engine, const TInstallHeader& header);
// The same with the header record's bytes as given, however wrong, in a
// compressed block or, when `rawHeader`, a raw one.
TTestLoaderFile BuildLoaderFile(const TBytes& engine, const TBytes& headerRecord, bool rawHeader = false);
