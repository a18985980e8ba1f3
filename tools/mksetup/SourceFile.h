#pragma once
// Reading the files the package writer is given: the description, the
// loader, the engine, the installed files and the texts. Every refusal
// names the option or field that gave the path.

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

struct TSourceFile {
    std::vector<uint8_t> Bytes;
    struct stat Info;
};

// The whole of a regular file, which must fit the format's 32-bit sizes.
// Raises EMkSetupError naming `where` when the path names no file, a
// folder or something else, when the file is too large, when a read fails
// anywhere in it, or when its size changes while it is read.
TSourceFile ReadSourceFile(const std::string& path, const std::string& where);
