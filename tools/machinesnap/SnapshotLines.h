// The lines of a machine-state snapshot: one per file, folder, registry key
// and value, sorted, so that two snapshots compare with a plain diff.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TSnapshotLines {
public:
    // Names starting with one of these (ASCII letters compared without
    // regard to case) are left out, with everything below them.
    explicit TSnapshotLines(std::vector<std::string> excluded = {}) : Excluded(std::move(excluded)) {}

    bool IsExcluded(const std::string& name) const;
    void AddFolder(const std::string& path);
    void AddFile(const std::string& path, uint64_t size, uint32_t crc);
    void AddKey(const std::string& path);
    void AddValue(const std::string& key, const std::string& name, uint32_t type, const std::vector<uint8_t>& data);

    // Sorted, each ended by a line feed.
    std::string Text() const;

private:
    void Add(const std::string& name, const std::string& line);

    std::vector<std::string> Excluded;
    std::vector<std::string> Lines;
};

// Bytes as two lower-case hexadecimal digits each.
std::string HexBytes(const std::vector<uint8_t>& bytes);
