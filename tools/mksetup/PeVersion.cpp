/*
 * Reads just enough of a PE image to find its file version or to tell a program from a library.
 * TPeView checks every read against the file size and throws EUnusable when a read falls outside.
 * The public functions catch it, so bad input gives no version, or false, rather than an error.
 * ReadPeFileVersion walks the headers and the section table, then the three resource levels (type,
 * name, language) down to the version data entry. It maps each RVA to a file offset through the
 * sections.
 */
#include "PeVersion.h"

#include "LittleEndian.h"

namespace {

constexpr uint32_t ResourceTypeVersion = 16;
constexpr uint32_t FixedFileInfoSignature = 0xFEEF04BD;
constexpr size_t FixedFileInfoSize = 52;
constexpr uint32_t SubdirectoryBit = 0x80000000;

// The bytes hold no usable image or version: a read outside the file, or a
// header or resource that is not what it should be.
class EUnusable {};

// Bounds-checked little-endian reads.
class TPeView {
public:
    explicit TPeView(const std::vector<uint8_t>& bytes) : Bytes(bytes) {}

    uint16_t U16(uint64_t offset) const
    {
        Need(offset, 2);
        return GetU16(Bytes.data(), static_cast<size_t>(offset));
    }
    uint32_t U32(uint64_t offset) const
    {
        Need(offset, 4);
        return GetU32(Bytes.data(), static_cast<size_t>(offset));
    }
    void Need(uint64_t offset, uint64_t count) const
    {
        // Testing the offset first keeps Bytes.size() - offset from wrapping. With 10 bytes,
        // offset 8 and count 4, the read is refused because 4 > 2.
        if (offset > Bytes.size() || count > Bytes.size() - offset)
            throw EUnusable();
    }

private:
    const std::vector<uint8_t>& Bytes;
};

struct TSection {
    uint32_t VirtualAddress;
    uint32_t VirtualSize;
    uint32_t RawSize;
    uint32_t RawOffset;
};

struct TImage {
    std::vector<TSection> Sections;
    uint32_t ResourceRva = 0;
};

// Offset of the COFF file header, after the "PE\0\0" signature.
uint64_t CoffHeaderOffset(const TPeView& pe)
{
    if (pe.U16(0) != 0x5A4D) // "MZ"
        throw EUnusable();
    // The file offset of the PE header is stored at 0x3C of the DOS header.
    uint64_t peHeader = pe.U32(0x3C);
    if (pe.U32(peHeader) != 0x00004550) // "PE\0\0"
        throw EUnusable();
    return peHeader + 4;
}

TImage ReadImageHeaders(const TPeView& pe)
{
    uint64_t coff = CoffHeaderOffset(pe);
    uint16_t sectionCount = pe.U16(coff + 2);
    uint16_t optionalSize = pe.U16(coff + 16);
    // The COFF header is 20 bytes, with the section count at +2 and the optional header size at
    // +16; the optional header follows it.
    uint64_t optional = coff + 20;
    uint16_t magic = pe.U16(optional);
    // PE32+ (magic 0x20B) has a larger optional header, so its data directory count sits at 108
    // instead of 92. The directories follow the count, 8 bytes each, and index 2 is the resource
    // table.
    uint64_t directoryCountAt = magic == 0x20B ? optional + 108 : optional + 92;
    if (magic != 0x10B && magic != 0x20B)
        throw EUnusable();
    const uint32_t resourceDirectory = 2;
    TImage image;
    // An image with too few directories keeps ResourceRva 0, which the caller takes as having no
    // version.
    if (pe.U32(directoryCountAt) > resourceDirectory)
        image.ResourceRva = pe.U32(directoryCountAt + 4 + 8 * resourceDirectory);
    // The section table starts after the optional header's declared size. Each 40-byte entry has
    // the virtual size at +8, the virtual address at +12, the raw size at +16 and the raw offset
    // at +20.
    uint64_t sectionTable = optional + optionalSize;
    for (uint16_t i = 0; i < sectionCount; ++i) {
        uint64_t at = sectionTable + 40u * i;
        image.Sections.push_back({pe.U32(at + 12), pe.U32(at + 8), pe.U32(at + 16), pe.U32(at + 20)});
    }
    return image;
}

uint64_t FileOffsetOfRva(const TImage& image, uint32_t rva)
{
    for (const TSection& s : image.Sections) {
        uint64_t start = s.VirtualAddress;
        // For example, a section at RVA 0x2000 with raw offset 0x600 maps RVA 0x2010 to file
        // offset 0x610.
        if (rva >= start && rva - start < s.RawSize)
            return static_cast<uint64_t>(s.RawOffset) + (rva - start);
    }
    throw EUnusable();
}

// The directory entry with the given id, or the first entry when id is
// empty; its offset field, relative to the start of the resource section.
uint32_t FindResourceEntry(const TPeView& pe, uint64_t resourceBase, uint32_t directory, std::optional<uint32_t> id)
{
    uint64_t at = resourceBase + directory;
    // A resource directory has a 16-byte header with the named and id entry counts at +12 and +14.
    // Its 8-byte entries follow, each an id and an offset.
    uint32_t count = static_cast<uint32_t>(pe.U16(at + 12)) + pe.U16(at + 14);
    for (uint32_t i = 0; i < count; ++i) {
        uint64_t entry = at + 16 + 8u * i;
        if (!id || pe.U32(entry) == *id)
            return pe.U32(entry + 4);
    }
    throw EUnusable();
}

std::optional<TFileVersion> ReadFixedFileInfo(const TPeView& pe, uint64_t versionInfo, uint32_t size)
{
    // VS_VERSIONINFO: length, value length, type, the UTF-16 key
    // "VS_VERSION_INFO" with its zero, padding to 32 bits, then the fixed part.
    static const char key[] = "VS_VERSION_INFO";
    // The 40 bytes before the fixed part are 6 bytes of lengths and type, 32 bytes of key with its
    // zero, and 2 bytes of padding. The fixed part needs all 52 of its bytes.
    if (size < 40 + FixedFileInfoSize || pe.U16(versionInfo + 2) < FixedFileInfoSize)
        return std::nullopt;
    // sizeof key counts the terminating zero, so the key's zero is compared too.
    for (size_t i = 0; i < sizeof key; ++i)
        if (pe.U16(versionInfo + 6 + 2 * i) != static_cast<uint8_t>(key[i]))
            return std::nullopt;
    uint64_t fixed = versionInfo + 40;
    if (pe.U32(fixed) != FixedFileInfoSignature)
        return std::nullopt;
    // The two halves of the file version follow the signature and the structure version.
    return TFileVersion{pe.U32(fixed + 8), pe.U32(fixed + 12)};
}

} // namespace

std::optional<TFileVersion> ReadPeFileVersion(const std::vector<uint8_t>& file)
{
    TPeView pe(file);
    try {
        TImage image = ReadImageHeaders(pe);
        if (image.ResourceRva == 0)
            return std::nullopt;
        uint64_t base = FileOffsetOfRva(image, image.ResourceRva);
        uint32_t names = FindResourceEntry(pe, base, 0, ResourceTypeVersion);
        // An entry offset with the high bit set leads to a subdirectory. The name and language
        // levels must lead to subdirectories, and the last entry must be a data entry.
        if (!(names & SubdirectoryBit))
            return std::nullopt;
        uint32_t languages = FindResourceEntry(pe, base, names & ~SubdirectoryBit, std::nullopt);
        if (!(languages & SubdirectoryBit))
            return std::nullopt;
        uint32_t leaf = FindResourceEntry(pe, base, languages & ~SubdirectoryBit, std::nullopt);
        if (leaf & SubdirectoryBit)
            return std::nullopt;
        // A data entry holds an RVA and a size. The RVA is mapped through the sections again
        // rather than added to the resource base.
        uint32_t dataRva = pe.U32(base + leaf);
        uint32_t dataSize = pe.U32(base + leaf + 4);
        uint64_t data = FileOffsetOfRva(image, dataRva);
        // The whole version resource must lie inside the file.
        pe.Need(data, dataSize);
        return ReadFixedFileInfo(pe, data, dataSize);
    } catch (const EUnusable&) {
        return std::nullopt;
    }
}

bool IsWindowsProgram(const std::vector<uint8_t>& file)
{
    constexpr uint16_t ExecutableImage = 0x0002;
    constexpr uint16_t Dll = 0x2000;
    TPeView pe(file);
    try {
        uint64_t coff = CoffHeaderOffset(pe);
        // The characteristics are at +18 of the COFF header, and the optional header's magic is at
        // +20.
        uint16_t characteristics = pe.U16(coff + 18);
        uint16_t magic = pe.U16(coff + 20);
        return (characteristics & ExecutableImage) && !(characteristics & Dll) && (magic == 0x10B || magic == 0x20B);
    } catch (const EUnusable&) {
        return false;
    }
}
