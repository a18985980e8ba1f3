// The loader's own offset table, which the package writer fills in inside
// the loader's file when it appends the payload.
#pragma once

#include "Struct.h"

// The table as it stands in this program's image; EngineOffset is
// TLoaderOffsetTable::NotFilledIn in a loader without payload.
TLoaderOffsetTable OwnOffsetTable();
