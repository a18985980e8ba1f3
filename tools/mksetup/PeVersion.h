#pragma once
// The file version of a Windows program or library, read from the fixed
// part of its own version resource, without any Windows function.

#include <cstdint>
#include <optional>
#include <vector>

struct TFileVersion {
  uint32_t MS; // major << 16 | minor
  uint32_t LS; // release << 16 | build
};

// Nothing when the bytes are not a PE file or hold no version resource.
std::optional<TFileVersion> ReadPeFileVersion(const std::vector<uint8_t>& file);
