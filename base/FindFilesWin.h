// Listing the files of a folder, with names in code page 936.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct TFoundFile {
    std::string Name;
    DWORD Attributes = 0;
};

// What becomes of a name that code page 936 cannot hold and that has no
// short name it can hold: an EError that asks for another name, or nothing,
// for a listing that only offers or removes what it can name.
enum class TUnnamable { Refuse, PassOver };

// The files and folders `pattern` (a path whose last part may hold * and ?)
// matches, "." and ".." included as the system lists them. A name code page
// 936 cannot hold comes as its short name, or else as `unnamable` says.
std::vector<TFoundFile> FindFiles936(const std::string& pattern, TUnnamable unnamable = TUnnamable::Refuse);

// What the system says of the first entry a pattern matches, whatever its
// name: a caller that asks only whether it is there, what it is and when it
// was written needs no name code page 936 can hold.
struct TEntryFacts {
    DWORD Attributes = 0;
    FILETIME LastWriteTime{};
};

// Empty when nothing matches `pattern`.
std::optional<TEntryFacts> FirstEntry936(const std::string& pattern);
