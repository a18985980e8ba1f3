#pragma once
// The leaderboard of the running program, kept in phb.txt in the program
// directory. A file that cannot be read is never overwritten: the list then
// lives in memory only until the file can be read again.

#include <string>

#include "Leaderboard.h"
#include "TextFileWin.h"

class TLeaderboardStore {
public:
    explicit TLeaderboardStore(std::string path);

    // Fills the list from the file; a missing file is an empty list. Throws
    // ETextFileError, leaving the list empty, when the file cannot be read.
    void LoadLeaderboard();

    // Places (name, score) and, when the list changed, writes the file anew.
    // Throws ETextFileError when the file cannot be written, or cannot be
    // read even now after an earlier failure; the list in memory keeps the
    // new entry and the file stays as it was.
    void InsertEntry(const std::string& name, int32_t score);

    const TLeaderboardEntries& Entries() const { return Entries_; }
    const std::string& Path() const { return Path_; }

private:
    std::string Path_;
    TLeaderboardEntries Entries_;
    bool Loaded_ = false;
};
