/*
 * Turns a directory path into the rows of the directory list, and answers for each row how it is
 * shown, how far it is indented and which path it leads to. BuildDirItems splits the path with
 * AddSplit into root, ancestors and the current directory, then appends the subfolders in sorted
 * order. CurrentDirIndex, DirItemIndent and DirItemPath read rows back by index from the same
 * directory string. They give matching answers only for items built from that directory. The drive
 * helpers map a GetDriveType answer to a picture kind and build a drive row's text.
 */
#include "DirTree.h"

#include <algorithm>

#include "MbcsText.h"
#include "PathFit.h"
#include "PathParts.h"

namespace {

bool IsUnc(const std::string& directory)
{
    // A UNC path begins with two backslashes, as in "\\server\share\dir".
    return directory.compare(0, 2, "\\\\") == 0;
}

int CountBackslashes(const std::string& text)
{
    int count = 0;
    for (std::size_t pos = FindBackslash(text); pos != std::string::npos; pos = FindBackslash(text, pos + 1))
        ++count;
    return count;
}

// Adds `text` split at its backslashes: ancestors, then the last part as the
// current directory. A drive path's first part keeps its backslash.
void AddSplit(const std::string& text, bool drivePath, std::vector<TDirItem>& items)
{
    if (text.empty())
        return;
    // A text ending in a backslash, such as the root "C:\", becomes one current row and is not
    // split.
    if (EndsWithBackslash(text)) {
        items.push_back({text, dkCurrent});
        return;
    }
    std::size_t start = 0;
    for (std::size_t backslash = FindBackslash(text); backslash != std::string::npos;
         backslash = FindBackslash(text, start)) {
        const bool first = start == 0;
        // "C:\Windows\System" as a drive path gives "C:\" and "Windows" as ancestors, then
        // "System" as current; the first cut takes one extra character to keep the backslash.
        items.push_back({text.substr(start, backslash - start + (first && drivePath ? 1 : 0)), dkAncestor});
        start = backslash + 1;
    }
    items.push_back({text.substr(start), dkCurrent});
}

bool LessIgnoringCase(const std::string& a, const std::string& b)
{
    return AnsiUpperCase(a) < AnsiUpperCase(b);
}

} // namespace

std::string DirDrivePart(const std::string& directory)
{
    return ExtractFileDrive(directory);
}

std::string DirRoot(const std::string& directory)
{
    return DirDrivePart(directory) + "\\";
}

std::vector<TDirItem> BuildDirItems(const std::string& directory, std::vector<std::string> subfolders)
{
    std::vector<TDirItem> items;
    if (IsUnc(directory)) {
        const std::string root = DirRoot(directory);
        // The root is the share with a backslash; what follows becomes the rest. When the
        // directory is the share itself, the rest is empty and the root row is the current one.
        const std::string rest = directory.size() > root.size() ? directory.substr(root.size()) : std::string();
        items.push_back({root, rest.empty() ? dkCurrent : dkAncestor});
        // The parts after a share root carry no backslash of their own, so the first part is not
        // treated like a drive.
        AddSplit(rest, false, items);
    } else {
        AddSplit(directory, true, items);
    }
    // Compared by their upper-case forms, so "apps" sorts before "Bin".
    std::sort(subfolders.begin(), subfolders.end(), LessIgnoringCase);
    for (std::string& name : subfolders)
        items.push_back({std::move(name), dkSubfolder});
    return items;
}

std::size_t CurrentDirIndex(const std::vector<TDirItem>& items)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].Kind == dkCurrent)
            return i;
    // Row 0 is the answer when no current row exists, as for an empty directory, which adds no
    // path rows.
    return 0;
}

std::string DirDisplayName(const std::string& name, bool preservesCase, bool caseSensitive)
{
    // On a case-preserving volume a name stays as stored, unless it is all capitals and not a
    // root; then it falls through, so "WINDOWS" shows as "windows" on a volume that is not case
    // sensitive.
    if (preservesCase && (EndsWithBackslash(name) || name != AnsiUpperCase(name)))
        return name;
    return caseSensitive ? name : AnsiLowerCase(name);
}

int DirItemIndent(const std::string& directory, const TDirItem& item, std::size_t row)
{
    // Path rows step 4 pixels per row: row 0 at 4, row 2 at 12.
    if (item.Kind != dkSubfolder)
        return 4 + 4 * static_cast<int>(row);
    std::string withBackslash = EndsWithBackslash(directory) ? directory : directory + "\\";
    // Subfolders sit one step right of the current row. For "C:\Windows", the text "C:\Windows\"
    // has 2 backslashes, giving 12 against the current row's 8. For "\\srv\sh\dir\", 5 minus 3
    // also gives 2.
    int level = CountBackslashes(withBackslash) - (IsUnc(directory) ? 3 : 0);
    return 4 + 4 * level;
}

std::string DirItemPath(const std::string& directory, const std::vector<TDirItem>& items, std::size_t row)
{
    if (row >= items.size())
        return {};
    const std::string drive = DirDrivePart(directory);
    // Row 0 is always the root.
    if (row == 0)
        return drive + "\\";
    switch (items[row].Kind) {
    case dkSubfolder:
        return JoinPath(directory, items[row].Name);
    case dkCurrent:
        return directory;
    default:
        break;
    }
    // An ancestor row's path ends at backslash number row+1 of the part after the drive. For
    // "C:\Windows\System", row 1 stops at the backslash after "Windows" and gives "C:\Windows".
    const std::string rest = directory.substr(drive.size());
    std::size_t pos = std::string::npos;
    std::size_t from = 0;
    for (std::size_t k = 0; k <= row; ++k) {
        pos = FindBackslash(rest, from);
        if (pos == std::string::npos)
            return drive + rest;
        from = pos + 1;
    }
    return drive + rest.substr(0, pos);
}

TDriveKind DriveKindOf(unsigned driveType)
{
    switch (driveType) {
    // 3 (fixed) and any value not listed fall through to the hard-disk picture.
    case 2:
        return dvFloppy;
    case 4:
        return dvNetwork;
    case 5:
        return dvCdrom;
    case 6:
        return dvRam;
    default:
        return dvHard;
    }
}

std::string DriveItemText(char letter, TDriveKind kind, const std::string& label, const std::string& networkName)
{
    const bool upper = letter >= 'A' && letter <= 'Z';
    std::string text = std::string(1, letter) + ":";
    // A removable drive shows only "A:", without a label.
    if (kind == dvFloppy)
        return text;
    const std::string& name = kind == dvNetwork && !networkName.empty() ? networkName : label;
    return text + " " + (upper ? AnsiUpperCase(name) : AnsiLowerCase(name));
}
