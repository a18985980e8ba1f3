#pragma once
// What the package writer reads from Windows programs and libraries,
// without any Windows function: the file version in the fixed part of their
// own version resource, and whether a file is a program at all.

#include <cstdint>
#include <optional>
#include <vector>

struct TFileVersion {
    uint32_t MS; // major << 16 | minor
    uint32_t LS; // release << 16 | build
};

// Nothing when the bytes are not a PE file or hold no version resource.
std::optional<TFileVersion> ReadPeFileVersion(const std::vector<uint8_t>& file);

// True for a PE image marked executable that is not a library.
bool IsWindowsProgram(const std::vector<uint8_t>& file);
