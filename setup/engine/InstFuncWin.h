// Moving a file's bytes from the setup data to its destination: finding the
// slice that holds them (asking for the next disk when it is not found),
// reading them across slices and writing them out with every check.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "HandleFileWin.h"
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

// The folder the last slice was found in starts again as the source folder
// when the copying phase begins.
void ResetLastDiskDir();

// The full path of slice file n, from the four places it may be in, or as
// the user names it in the disk prompt. A prompt the user leaves ends in the
// silent abort.
std::string FindSliceFile(int32_t slice);

struct TFileSource {
    std::string Path;
    int64_t BaseOffset = 0;
};
// The loader file itself when the file data is inside it, else the slice
// that holds the file's first bytes.
TFileSource LocateFileSource(const TFileLocation& location);

// Opens a source the way the copying reads it: others may read, not write.
std::unique_ptr<THandleDataFile> OpenSourceFile(const std::string& path);

// Decompresses the file's data from `source` (opened at the start of the
// located file) into `destination`, checking the slice heads, the file-data
// marker, the size and the checksum: damage raises the damaged-source text.
// As the data runs on into the next slice, `source` is replaced by that
// slice's file; the caller closes whichever is open at the end. On failure
// the gauge goes back to where it was. On success the destination gets the
// record's time.
void CopyFileData(std::unique_ptr<THandleDataFile>& source, int64_t baseOffset, const TFileRecord& file,
                  const TFileLocation& location, HANDLE destination, TCopyProgress& progress);
