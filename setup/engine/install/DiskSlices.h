// Where the slice files of the file data are looked for, and what the
// next-disk question says. The full form of a path is the system's (relative
// parts resolved); callers hand in how to get it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using TFullPathOf = std::function<std::string(const std::string& path)>;

// "目录" on the new shell, "路径" before it.
std::string FolderWord(bool newShell);

// "SETUP.n": slice n beside the setup data or in the folder of a disk.
std::string SliceFileName(int32_t slice);
// Slice n in the sibling folder of disk n, for disks copied to a hard disk
// side by side as DISK1, DISK2, ...
std::string SiblingDiskSliceName(int32_t slice);

// The paths where slice n may lie, in the order they are tried: the folder
// the last slice was found in, the source folder, then the sibling disk
// folder seen from each of them.
std::vector<std::string> SliceFileCandidates(int32_t slice, const std::string& lastDiskDir,
                                             const std::string& sourceDir, const TFullPathOf& fullPathOf);

// The question's request to insert disk n.
std::string SelectDiskText(int32_t slice, bool newShell);

// The slice file the question looks for in the folder the user typed (blanks
// around it dropped). The folder the question hands back is the directory
// part of this same path, so that what was checked is what is used.
std::string TypedSlicePath(const std::string& typedDir, const std::string& sliceFileName,
                           const TFullPathOf& fullPathOf);

// The error shown when `slicePath` (a TypedSlicePath) names no file.
std::string SliceNotInFolderText(const std::string& sliceFileName, const std::string& slicePath, bool newShell);
