#pragma once
// Reading a small text file whole, and replacing one without ever leaving it
// half-written. Failures throw ETextFileError whose message names the file
// and gives the system's own text for the failed operation.

#include <cstddef>
#include <optional>
#include <string>

#include "Error.h"

class ETextFileError : public EError {
public:
    using EError::EError;
};

// The file's first maxBytes bytes; nullopt when the file does not exist.
std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes);

// Writes `bytes` to a new file beside `path` and then puts it in the place of
// `path` in one step. On failure `path` is left as it was and the new file is
// removed.
void ReplaceTextFile(const std::string& path, const std::string& bytes);

// The replacing step of Windows 95 and 98, whose MoveFileEx does nothing:
// the old file is deleted and the new one renamed in its place.
void ReplaceByDeleteAndRename(const std::string& newFile, const std::string& path);
