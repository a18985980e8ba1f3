// Moving a file's bytes from the setup data to its destination: finding the
// slice that holds them (asking for the next disk when it is not found),
// reading them across slices and writing them out with every check.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "FileExtraction.h"
#include "HandleFileWin.h"
#include "InstallPlan.h"
#include "Struct.h"

// Whether `path` names an existing file, not a folder.
bool IsExistingFile(const std::string& path);

// Where a file's data starts. (The data library's TFileSource, the
// decompressor's file source, already takes the shorter name.)
struct TLocatedSource {
    std::string Path;
    int64_t BaseOffset = 0;
};

// Finds the slice files for one copying phase. The folder the last slice
// was found in is looked in first; it starts as the source folder.
class TSliceFinder {
public:
    explicit TSliceFinder(const TFileDataSource& data) : TSliceFinder(data, data.SourceDir) {}
    TSliceFinder(const TFileDataSource& data, std::string lastDiskDir)
        : Data(data), LastDiskDir_(std::move(lastDiskDir))
    {}

    // The full path of slice file n, from the four places it may be in, or
    // as the user names it in the disk prompt. A prompt the user leaves ends
    // in the silent abort.
    std::string Find(int32_t slice);
    // The loader file itself when the file data is inside it, else the slice
    // that holds the file's first bytes.
    TLocatedSource Locate(const TFileLocation& location);
    const std::string& LastDiskDir() const { return LastDiskDir_; }

private:
    TFileDataSource Data;
    std::string LastDiskDir_;
};

// Opens a source the way the copying reads it: others may read, not write.
std::unique_ptr<THandleDataFile> OpenSourceFile(const std::string& path);

// Decompresses the file's data from `source` (opened at the start of the
// located file) into `destination`, checking the slice heads, the file-data
// marker, the size and the checksum: damage raises the damaged-source text.
// As the data runs on into the next slice, `source` is replaced by that
// slice's file, found by `slices`; the caller closes whichever is open at
// the end. On failure the gauge goes back to where it was. On success the
// destination gets the record's time.
void CopyFileData(std::unique_ptr<THandleDataFile>& source, int64_t baseOffset, const TFileRecord& file,
                  const TFileLocation& location, TSliceFinder& slices, HANDLE destination, TCopyProgress& progress);
