/*
 * Writes the file the sweep compares between runs: the machine snapshot text for the spec's
 * exclusions, then one line per file found under each attribute folder giving its path, attribute
 * bits and last write time, all sorted. ReadWholeFile reads such a file back unchanged, so two
 * snapshots can be compared as plain strings.
 */
#include <windows.h>

#include "SweepSnapshotWin.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "MachineSnapshotWin.h"

namespace {

// Sixteen hex digits, high word first, so that equal times give equal text; for example high 0x1D0
// and low 5 give "000001d000000005".
std::string TimeText(const FILETIME& time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%08lx%08lx", static_cast<unsigned long>(time.dwHighDateTime),
                  static_cast<unsigned long>(time.dwLowDateTime));
    return text;
}

// Descends into every subfolder, but only files get a line; folders themselves are not listed. A
// folder that cannot be listed adds nothing instead of failing the snapshot.
void AddAttributeLines(const std::string& folder, std::vector<std::string>& lines)
{
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = entry.cFileName;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "\\" + name;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            AddAttributeLines(path, lines);
            continue;
        }
        char attributes[16];
        // At least four hex digits, so 0x21 is written "0021".
        std::snprintf(attributes, sizeof attributes, "%04lx", static_cast<unsigned long>(entry.dwFileAttributes));
        lines.push_back("attributes " + path + " " + attributes + " written " + TimeText(entry.ftLastWriteTime) + "\n");
    } while (FindNextFileA(find, &entry));
    FindClose(find);
}

} // namespace

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // Opened in binary, so CR LF pairs reach the caller as stored.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TakeSnapshot(const TSnapshotSpec& spec, const std::string& out)
{
    // Taken in this process: a program started for each step would cost
    // a Wine process start each time.
    std::ofstream write(out, std::ios::binary | std::ios::trunc);
    // The stream's state after the snapshot is checked here, so a file that cannot be created
    // throws before any folder is walked.
    if (!(write << MachineSnapshot(spec.Excluded)))
        throw std::runtime_error("cannot write " + out);
    // Folders are listed in no fixed order: the lines are sorted.
    std::vector<std::string> lines;
    for (const std::string& folder : spec.AttributeFolders)
        AddAttributeLines(folder, lines);
    // Each line begins with "attributes " and the path, so after sorting the lines run in path
    // order whatever order the folders were listed in.
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines)
        write << line;
    // Flushing and checking catches a failed write of the attribute lines, which the check after
    // the snapshot text cannot see.
    if (!write.flush())
        throw std::runtime_error("cannot write " + out);
}
