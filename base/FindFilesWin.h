// Listing the files of a folder, with names in code page 936.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct TFoundFile {
    std::string Name;
    DWORD Attributes = 0;
};

// The files and folders `pattern` (a path whose last part may hold * and ?)
// matches, "." and ".." included as the system lists them. A name code page
// 936 cannot hold comes as its short name, or raises EError.
std::vector<TFoundFile> FindFiles936(const std::string& pattern);
