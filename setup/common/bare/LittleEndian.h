#pragma once
// Little-endian fields at byte offsets of a fixed-layout buffer. Every file
// format of the setup programs is read and written through these, field by
// field, so that no struct layout or pointer size leaks into a format.

#include <cstddef>
#include <cstdint>

inline uint8_t GetU8(const uint8_t* bytes, size_t offset)
{
    return bytes[offset];
}

inline uint16_t GetU16(const uint8_t* bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

inline uint32_t GetU32(const uint8_t* bytes, size_t offset)
{
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

inline int32_t GetI32(const uint8_t* bytes, size_t offset)
{
    return static_cast<int32_t>(GetU32(bytes, offset));
}

inline uint64_t GetU64(const uint8_t* bytes, size_t offset)
{
    return static_cast<uint64_t>(GetU32(bytes, offset)) | static_cast<uint64_t>(GetU32(bytes, offset + 4)) << 32;
}

inline void PutU8(uint8_t* bytes, size_t offset, uint8_t value)
{
    bytes[offset] = value;
}

inline void PutU16(uint8_t* bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline void PutU32(uint8_t* bytes, size_t offset, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void PutI32(uint8_t* bytes, size_t offset, int32_t value)
{
    PutU32(bytes, offset, static_cast<uint32_t>(value));
}

inline void PutU64(uint8_t* bytes, size_t offset, uint64_t value)
{
    PutU32(bytes, offset, static_cast<uint32_t>(value));
    PutU32(bytes, offset + 4, static_cast<uint32_t>(value >> 32));
}
