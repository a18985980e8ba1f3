// Moving a file's bytes from the setup data to its destination: finding the
// slice that holds them (asking for the next disk when it is not found),
// reading them across slices and writing them out with every check.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "FileExtraction.h"
#include "HandleFileWin.h"
#include "Struct.h"

// The folder the last slice was found in starts again as the source folder
// when the copying phase begins.
void ResetLastDiskDir();

// The full path of slice file n, from the four places it may be in, or as
// the user names it in the disk prompt. A prompt the user leaves ends in the
// silent abort.
std::string FindSliceFile(int32_t slice);

// Whether `path` names an existing file, not a folder.
bool IsExistingFile(const std::string& path);

// Where a file's data starts. (The data library's TFileSource, the
// decompressor's file source, already takes the shorter name.)
struct TLocatedSource {
    std::string Path;
    int64_t BaseOffset = 0;
};
// The loader file itself when the file data is inside it, else the slice
// that holds the file's first bytes.
TLocatedSource LocateFileSource(const TFileLocation& location);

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
