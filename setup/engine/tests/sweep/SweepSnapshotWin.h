// The machine state the sweep compares: the machine snapshot, followed
// by the attributes and write times of the files under the folders where
// the package finds files of the user's, which the tool does not record.
#pragma once

#include <string>
#include <vector>

struct TSnapshotSpec {
    std::vector<std::string> Excluded;
    std::vector<std::string> AttributeFolders;
};

void TakeSnapshot(const TSnapshotSpec& spec, const std::string& out);

std::string ReadWholeFile(const std::string& path);
