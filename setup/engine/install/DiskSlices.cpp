/*
 * Builds the name of slice file n, the four paths where it may lie and the texts of the next-disk
 * question. Nothing here touches the disk: where a relative path has to be made full, the caller's
 * fullPathOf does it, so the same rules serve any system and can be run in a test.
 */
#include "DiskSlices.h"

#include "CmnFunc2.h"
#include "FormatText.h"
#include "Msgs.h"
#include "PathParts.h"
#include "TrimBlanks.h"

std::string FolderWord(bool newShell)
{
    return newShell ? Msgs::FolderWordNewShell : Msgs::FolderWordOldShell;
}

std::string SliceFileName(int32_t slice)
{
    return FormatText("SETUP.%d", {slice});
}

// Slice 3 gives "..\DISK3\SETUP.3". The path is relative, so it names a file only once it is
// joined to a folder and made full.
std::string SiblingDiskSliceName(int32_t slice)
{
    return FormatText("..\\DISK%d\\SETUP.%d", {slice, slice});
}

std::vector<std::string> SliceFileCandidates(int32_t slice, const std::string& lastDiskDir,
                                             const std::string& sourceDir, const TFullPathOf& fullPathOf)
{
    const std::string name = SliceFileName(slice);
    const std::string sibling = SiblingDiskSliceName(slice);
    // Only the sibling forms go through fullPathOf, which resolves their "..". For lastDiskDir
    // "D:\DISK1" and slice 2 the list is "D:\DISK1\SETUP.2", then the source folder's SETUP.2,
    // then "D:\DISK2\SETUP.2". When lastDiskDir equals sourceDir, each path appears twice.
    return {WithBackslash(lastDiskDir) + name, WithBackslash(sourceDir) + name,
            fullPathOf(WithBackslash(lastDiskDir) + sibling), fullPathOf(WithBackslash(sourceDir) + sibling)};
}

std::string SelectDiskText(int32_t slice, bool newShell)
{
    return FormatText(Msgs::SelectDiskText, {slice, FolderWord(newShell)});
}

std::string TypedSlicePath(const std::string& typedDir, const std::string& sliceFileName, const TFullPathOf& fullPathOf)
{
    // Blanks are trimmed before the backslash is added, so blanks typed at the end cannot end up
    // inside the path.
    return fullPathOf(WithBackslash(TrimBlanks(typedDir)) + sliceFileName);
}

std::string SliceNotInFolderText(const std::string& sliceFileName, const std::string& slicePath, bool newShell)
{
    return FormatText(Msgs::SliceNotInFolder,
                      {sliceFileName, WithoutBackslashKeepRoot(ExtractFilePath(slicePath)), FolderWord(newShell)});
}
