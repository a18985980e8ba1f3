/*
 * Shortens a path by splitting it into drive, directory part and file name, then cutting leading
 * directories, then the drive, until the caller's measure says it fits. The file name is never
 * cut, so the result may stay wider than asked.
 */
#include "PathFit.h"

#include "MbcsText.h"
#include "PathParts.h"

namespace {

// The mark left where directories were cut; CutFirstDirectory recognises it on later passes.
const std::string Dots = "...\\";

// Drops the first directory of `dir` and marks the place with three dots.
std::string CutFirstDirectory(std::string dir)
{
    if (dir == "\\")
        return {};
    const bool leadingBackslash = !dir.empty() && dir[0] == '\\';
    if (leadingBackslash)
        dir.erase(0, 1);
    // The mark of an earlier cut, three dots and a backslash, goes first.
    if (!dir.empty() && dir[0] == '.') {
        std::size_t pos = 0;
        // The earlier mark is skipped as four characters, stepping character by character, not
        // byte by byte.
        for (int i = 0; i < 4 && pos < dir.size(); ++i)
            pos = NextCharPos(dir, pos);
        dir.erase(0, pos);
    }
    const std::size_t backslash = FindBackslash(dir);
    // No backslash left means only one directory remained, and cutting it leaves an empty
    // directory part.
    if (backslash == std::string::npos)
        return {};
    dir = Dots + dir.substr(backslash + 1);
    return leadingBackslash ? "\\" + dir : dir;
}

} // namespace

std::string FitPathToWidth(const std::string& path, const std::function<int(const std::string&)>& textWidth, int width)
{
    std::string dir = ExtractFilePath(path);
    const std::string name = ExtractFileName(path);
    std::string drive;
    // A drive is split off only when the first byte is a whole single-byte character followed by a
    // colon.
    if (dir.size() >= 2 && dir[1] == ':' && !IsGbkLeadByte(static_cast<unsigned char>(dir[0]))) {
        drive = dir.substr(0, 2);
        dir.erase(0, 2);
    }
    // Example with one unit per byte, width 14: "C:\...\file.txt" is 15, and dir equals "\...\",
    // so the drive goes and dir becomes "...\", giving "...\file.txt" at 12, which fits.
    while ((!dir.empty() || !drive.empty()) && textWidth(drive + dir + name) > width) {
        // Once only the mark follows the drive, the drive and the leading backslash are dropped
        // together.
        if (dir == "\\" + Dots) {
            drive.clear();
            dir = Dots;
        } else if (!dir.empty()) {
            dir = CutFirstDirectory(dir);
        } else {
            // The directory part is gone but the drive still stands: it goes last.
            drive.clear();
        }
    }
    return drive + dir + name;
}

std::string JoinPath(const std::string& directory, const std::string& name)
{
    if (!directory.empty() && !EndsWithBackslash(directory))
        return directory + "\\" + name;
    return directory + name;
}
