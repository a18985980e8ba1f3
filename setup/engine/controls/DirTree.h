// The rows of the directory list: the root, each ancestor, the directory
// itself and its subfolders, with how they are shown and where they lead.
#pragma once

#include <string>
#include <vector>

enum TDirItemKind { dkSubfolder = 0, dkAncestor = 1, dkCurrent = 2 };

struct TDirItem {
    std::string Name;
    TDirItemKind Kind;
};

// "C:" or "\\server\share" of the directory.
std::string DirDrivePart(const std::string& directory);
// The drive part with a backslash: the root the list starts at.
std::string DirRoot(const std::string& directory);

// Root, ancestors and the directory itself; then `subfolders`, sorted
// without regard to case.
std::vector<TDirItem> BuildDirItems(const std::string& directory, std::vector<std::string> subfolders);
// Index of the directory's own row in the items.
std::size_t CurrentDirIndex(const std::vector<TDirItem>& items);

// How a name is shown on a volume with these case rules.
std::string DirDisplayName(const std::string& name, bool preservesCase, bool caseSensitive);

// Left indent of a row in pixels.
int DirItemIndent(const std::string& directory, const TDirItem& item, std::size_t row);

// The path a row stands for; empty for a row beyond the list.
std::string DirItemPath(const std::string& directory, const std::vector<TDirItem>& items, std::size_t row);

// Kinds of the drive list's rows, which pick their images.
enum TDriveKind { dvFloppy = 0, dvHard = 1, dvNetwork = 2, dvCdrom = 3, dvRam = 4 };

// A drive type as GetDriveType answers it (2 removable, 3 fixed, 4 remote,
// 5 CD-ROM, 6 RAM disk).
TDriveKind DriveKindOf(unsigned driveType);
// The row text: the letter and a colon, then for all but a removable drive a
// space and the label (the network name for a network drive, when it has
// one), in the case of the letter.
std::string DriveItemText(char letter, TDriveKind kind, const std::string& label, const std::string& networkName);
