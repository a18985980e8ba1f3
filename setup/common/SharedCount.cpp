/*
 * Converts SharedDLLs use counts between a registry value's type and bytes and a signed count, and
 * works out the count after one installation or one removal. A caller decodes the value it read,
 * passes the optional result to one of the two count steps, and encodes the new count in the type
 * it kept.
 */
#include "SharedCount.h"

#include "LittleEndian.h"

#include <cstdlib>
#include <limits>

namespace {

// This is decremented to 1 and never to 0, so a value that cannot be read is never removed.
constexpr int32_t UnreadableDecrementCount = 2;

// Reads up to the first NUL, taking an optional sign and at least one digit and nothing else. The
// loop's bound of INT32_MAX + 1 lets "-2147483648" through, and the check after the sign is
// applied rejects "2147483648".
std::optional<int32_t> DecimalNumber(const std::vector<uint8_t>& data)
{
    std::string text;
    for (uint8_t byte : data) {
        if (byte == 0)
            break;
        text += static_cast<char>(byte);
    }
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    if (pos == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9')
            return std::nullopt;
        value = value * 10 + (text[pos] - '0');
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// Byte i goes to bits 8i and up, so {0x05, 0x01} gives 261. Callers pass at most four bytes, so no
// shift reaches 32, and a fourth byte of 0x80 or more gives a negative count.
int32_t LittleEndianCount(const std::vector<uint8_t>& data)
{
    uint32_t value = 0;
    for (std::size_t i = 0; i < data.size(); ++i)
        value |= static_cast<uint32_t>(data[i]) << (8 * i);
    return static_cast<int32_t>(value);
}

} // namespace

std::optional<TSharedCount> DecodeSharedCount(uint32_t type, const std::vector<uint8_t>& data)
{
    switch (type) {
    case sctText:
        if (auto number = DecimalNumber(data))
            return TSharedCount{*number, sctText};
        return std::nullopt;
    case sctBinary:
        if (data.empty() || data.size() > 4)
            return std::nullopt;
        return TSharedCount{LittleEndianCount(data), sctBinary};
    case sctNumber:
        if (data.size() != 4)
            return std::nullopt;
        return TSharedCount{LittleEndianCount(data), sctNumber};
    default:
        return std::nullopt;
    }
}

std::vector<uint8_t> EncodeSharedCount(const TSharedCount& count)
{
    const auto value = static_cast<uint32_t>(count.Count);
    if (count.Type == sctText) {
        std::string text = std::to_string(value);
        std::vector<uint8_t> bytes(text.begin(), text.end());
        bytes.push_back(0);
        return bytes;
    }
    // A binary count that was read from fewer bytes is written back as four.
    std::vector<uint8_t> bytes(4);
    PutU32(bytes.data(), 0, value);
    return bytes;
}

TSharedCount IncrementedSharedCount(const std::optional<TSharedCount>& stored, bool existed)
{
    TSharedCount count = stored.value_or(TSharedCount{0, sctNumber});
    if (count.Count < 0)
        count.Count = 0;
    // For a missing value and a file that is already present, 0 becomes 1 and then 2: one for the
    // old copy and one for this installation. The increment stops at INT32_MAX.
    if (count.Count == 0 && existed)
        count.Count = 1;
    if (count.Count < std::numeric_limits<int32_t>::max())
        ++count.Count;
    return count;
}

TSharedCount DecrementedSharedCount(const std::optional<TSharedCount>& stored)
{
    TSharedCount count = stored.value_or(TSharedCount{UnreadableDecrementCount, sctNumber});
    // Counted in 32 bits, as Windows stores it.
    count.Count = static_cast<int32_t>(static_cast<uint32_t>(count.Count) - 1u);
    return count;
}
