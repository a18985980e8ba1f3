/*
 * Moves a file's bytes from the setup data to its destination. TSliceFinder finds where the data
 * starts: inside the loader, or in a slice file found among the candidate paths or named by the
 * user in the disk prompt. CopyFileData writes through a writer on a duplicate of the destination
 * handle, and passes ExtractFileData a callback that swaps the caller's open source for the next
 * slice. On success it stamps the record's time; on any failure it restores the gauge and
 * rethrows.
 */
#include "InstFuncWin.h"

#include "CmnFunc2.h"
#include "CmnFunc2Win.h"
#include "DiskSlices.h"
#include "Error.h"
#include "FaultHookWin.h"
#include "FormatText.h"
#include "Msgs.h"
#include "NewDiskFormWin.h"
#include "SilentAbort.h"
#include "SysErrorWin.h"

namespace {

// Writes through a second handle of the caller's destination file, which the
// caller keeps open; the first write is the step that changes the machine.
class TDestinationWriter : public TOutputFile {
public:
    TDestinationWriter(HANDLE destination, std::string target) : File(Duplicate(destination)), Target(std::move(target))
    {}

    void Write(const void* data, size_t count) override
    {
        // The fault step fires only before the first write, so a file that never writes a byte
        // never reaches it.
        if (!Started) {
            Started = true;
            if (FaultStep("WriteFileData", Target))
                RaiseSysError(GetLastError());
        }
        File.Write(data, count);
    }

private:
    static HANDLE Duplicate(HANDLE handle)
    {
        HANDLE copy = nullptr;
        // The copy has the same access rights and cannot be inherited. A failure here raises
        // before any byte is written.
        if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
            RaiseSysError(GetLastError());
        return copy;
    }

    THandleOutputFile File;
    std::string Target;
    bool Started = false;
};

// The record keeps the file's time as local time; files keep theirs in UTC.
void SetRecordTime(HANDLE destination, const TFileRecord& file)
{
    // FILETIME holds the low word first. For example, 0x100000002 becomes low 2 and high 1.
    FILETIME local{static_cast<DWORD>(file.FileTime), static_cast<DWORD>(file.FileTime >> 32)};
    FILETIME utc{};
    if (!LocalFileTimeToFileTime(&local, &utc))
        RaiseSysError(GetLastError());
    // The same UTC time is set as both creation and last-write time; the last-access time is left
    // unchanged.
    if (FaultStep("SetFileTime", file.DestName) || !SetFileTime(destination, &utc, nullptr, &utc))
        RaiseSysError(GetLastError());
}

} // namespace

bool IsExistingFile(const std::string& path)
{
    const DWORD attributes = PathAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string TSliceFinder::Find(int32_t slice)
{
    // The first candidate that is an existing file wins; a folder with that name does not count.
    for (const std::string& path : SliceFileCandidates(slice, LastDiskDir_, Data.SourceDir, FullPathName))
        if (IsExistingFile(path))
            return path;
    const std::string name = SliceFileName(slice);
    std::string dir = Data.SourceDir;
    // With prompting turned off, a missing slice is an error that names its path in the source
    // folder.
    if (Data.NoDiskPrompt)
        throw EError(FormatText(Msgs::LogSliceMissing, {WithBackslash(dir) + name}));
    // PromptForDisk may set dir to the folder the user chose. Leaving the prompt ends the run with
    // the silent abort.
    if (!PromptForDisk(slice, name, dir))
        throw ESilentAbort();
    // The folder is remembered so that the next slice is looked for there first.
    LastDiskDir_ = dir;
    return WithBackslash(dir) + name;
}

TLocatedSource TSliceFinder::Locate(const TFileLocation& location)
{
    // A non-zero offset means the data lies inside the loader file, so no slice is looked for.
    if (Data.FileDataOffset != 0)
        return {Data.LoaderFile, Data.FileDataOffset};
    return {Find(location.FirstSlice), 0};
}

std::unique_ptr<THandleDataFile> OpenSourceFile(const std::string& path)
{
    return std::make_unique<THandleDataFile>(path);
}

void CopyFileData(std::unique_ptr<THandleDataFile>& source, int64_t baseOffset, const TFileRecord& file,
                  const TFileLocation& location, TSliceFinder& slices, HANDLE destination, TCopyProgress& progress)
{
    const uint64_t start = progress.Position();
    try {
        TDestinationWriter writer(destination, file.DestName);
        const TOpenNextSlice openNextSlice = [&source, &slices](int32_t slice) -> TDataFile& {
            // The old slice is closed before the next is opened. The caller's pointer then owns
            // the new file and closes it at the end.
            source.reset();
            source = OpenSourceFile(slices.Find(slice));
            return *source;
        };
        ExtractFileData(*source, baseOffset, file, location, writer, openNextSlice, progress);
        // The time is set only after every check in the extraction has passed.
        SetRecordTime(destination, file);
    } catch (...) {
        // The gauge goes back to where it stood before this file, and the same exception is raised
        // again.
        progress.SetPosition(start);
        throw;
    }
}
