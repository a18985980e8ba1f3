// Reading one file's compressed data from the slices of the file data and
// writing it out decompressed, with every check: slice heads, the file-data
// marker, the size and the checksum. Any damage raises ESourceDamaged.
#pragma once

#include <cstdint>
#include <functional>

#include "DataFile.h"
#include "Error.h"
#include "Struct.h"

// The progress of the copying phase, counted in compressed bytes.
class TCopyProgress {
public:
    virtual ~TCopyProgress() = default;
    // Advances the gauge, repaints it, and checks for a cancel (raising the
    // silent abort when the user confirmed one).
    virtual void Step(uint32_t storedBytes) = 0;
    virtual uint64_t Position() const = 0;
    virtual void SetPosition(uint64_t position) = 0;
};

// The source of a file is damaged: the text is what the user is shown.
class ESourceDamaged : public EError {
public:
    ESourceDamaged();
};

// Reads the 12-byte head of a slice file from the file's current position;
// a wrong signature, a size that is not the file's, or a file too short for
// the head is damage.
void CheckSliceHead(TDataFile& slice);

// Closes the slice being read and opens slice n in its place, its head not
// yet read; the caller keeps it open.
using TOpenNextSlice = std::function<TDataFile&(int32_t slice)>;

// Decompresses the data of `file` into `destination`. `source` is the file
// that holds the slice `location.FirstSlice`, whose first byte lies at
// `baseOffset`: 0 for a slice file, whose head is then checked; the file
// data inside the loader has no file of its own and is not checked. When the
// data runs on beyond the end of a slice, `openNextSlice` supplies the next
// one. The progress advances by every piece of compressed data read.
void ExtractFileData(TDataFile& source, int64_t baseOffset, const TFileRecord& file, const TFileLocation& location,
                     TOutputFile& destination, const TOpenNextSlice& openNextSlice, TCopyProgress& progress);
