/*
 * Collects one text line per folder, file, key or value and drops any whose path begins with an
 * excluded prefix, ignoring ASCII case. Text returns the lines sorted, each ending in a newline,
 * so that two snapshots diff line by line.
 */
#include "SnapshotLines.h"

#include <algorithm>
#include <cstdio>

namespace {

// Only A to Z fold, so bytes outside ASCII compare exactly.
char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// For example, "C:\WINDOWS\Temp\a.tmp" starts with the prefix "c:\windows\temp".
bool StartsWithFolded(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return FoldAscii(a) == FoldAscii(b); });
}

}  // namespace

// Writes two lowercase hex digits per byte, high nibble first: the bytes 0x1F, 0xA0 give "1fa0".
std::string HexBytes(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

bool TSnapshotLines::IsExcluded(const std::string& name) const
{
    return std::any_of(Excluded.begin(), Excluded.end(),
                       [&](const std::string& prefix) { return StartsWithFolded(name, prefix); });
}

void TSnapshotLines::Add(const std::string& name, const std::string& line)
{
    if (!IsExcluded(name))
        Lines.push_back(line);
}

void TSnapshotLines::AddFolder(const std::string& path)
{
    Add(path, "folder " + path);
}

void TSnapshotLines::AddFile(const std::string& path, uint64_t size, uint32_t crc)
{
    char figures[40];
    std::snprintf(figures, sizeof figures, " size=%llu crc=%08x", static_cast<unsigned long long>(size),
                  static_cast<unsigned>(crc));
    Add(path, "file " + path + figures);
}

void TSnapshotLines::AddKey(const std::string& path)
{
    Add(path, "key " + path);
}

void TSnapshotLines::AddValue(const std::string& key, const std::string& name, uint32_t type,
                              const std::vector<uint8_t>& data)
{
    // A value is matched by key\name, so a prefix that excludes a key also excludes its values.
    Add(key + "\\" + name,
        "value " + key + " [" + name + "] type=" + std::to_string(type) + " data=" + HexBytes(data));
}

std::string TSnapshotLines::Text() const
{
    // Sorts a copy, so Text stays const and Lines keeps its insertion order.
    std::vector<std::string> sorted = Lines;
    std::sort(sorted.begin(), sorted.end());
    std::string text;
    for (const std::string& line : sorted)
        text += line + "\n";
    return text;
}
