// The use counts of shared files, kept by Windows under the registry key
// SharedDLLs: one value per file, named by its path. Installers store the
// count as a number, as text or as up to four bytes; each is written back in
// the type it had.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* SharedDllsKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// The registry value types a count is stored in (REG_SZ, REG_BINARY, REG_DWORD).
enum TSharedCountType : uint32_t { sctText = 1, sctBinary = 3, sctNumber = 4 };

struct TSharedCount {
    int32_t Count = 0;
    TSharedCountType Type = sctNumber;
    bool operator==(const TSharedCount& other) const { return Count == other.Count && Type == other.Type; }
};

// A stored value as a count: decimal text, 1 to 4 little-endian bytes or a
// number. Empty for any other type or size and for text that is no number.
std::optional<TSharedCount> DecodeSharedCount(uint32_t type, const std::vector<uint8_t>& data);

// The value's bytes: text with its NUL (a count below zero as the unsigned
// 32-bit number it would be), or 4 bytes.
std::vector<uint8_t> EncodeSharedCount(const TSharedCount& count);

// The count after installing the file once more. Without a readable count
// it starts at 0 as a number; an existing copy counts as one user.
TSharedCount IncrementedSharedCount(const std::optional<TSharedCount>& stored, bool existed);

// The count after removing one user. An unreadable count is taken as 2, so
// that the file is kept. 0 means the value goes.
TSharedCount DecrementedSharedCount(const std::optional<TSharedCount>& stored);
