/*
 * Builds an installer from a loader image. FindLoaderTable finds the one offset table in the
 * image, after a signature followed by a marker, and refuses an image that has none, more than
 * one, a cut-off table or a filled-in one. AssembleLoader then appends the engine stream, the
 * setup data and the slice, in that order, and writes their offsets and sizes into the table
 * within a copy of the image.
 */
#include "LoaderImage.h"

#include "MkSetupError.h"
#include "Payload.h"
#include "Struct.h"

#include <algorithm>

size_t FindLoaderTable(const std::vector<uint8_t>& image, const std::string& imageName)
{
    // Signature and marker together must appear, so either one alone elsewhere in the image does
    // not match.
    std::vector<uint8_t> pattern(SetupDataSignature.begin(), SetupDataSignature.end());
    pattern.insert(pattern.end(), LoaderTableMarker.begin(), LoaderTableMarker.end());
    auto found = std::search(image.begin(), image.end(), pattern.begin(), pattern.end());
    if (found == image.end())
        throw EMkSetupError(imageName, "holds no loader offset table");
    // A second match, even one overlapping the first, would leave it unclear which table to fill.
    if (std::search(found + 1, image.end(), pattern.begin(), pattern.end()) != image.end())
        throw EMkSetupError(imageName, "holds more than one loader offset table");
    // The returned offset points just past the signature, at the table record itself.
    size_t at = static_cast<size_t>(found - image.begin()) + SetupSignatureSize;
    TLoaderOffsetTable table;
    // The size test comes first, so decoding never reads past the image.
    if (image.size() - at < static_cast<size_t>(TLoaderOffsetTable::RecordSize) ||
        !DecodeRecord(image.data() + at, table))
        throw EMkSetupError(imageName, "ends inside the loader offset table");
    // An image whose engine offset is filled in has already been through this step.
    if (table.EngineOffset != TLoaderOffsetTable::NotFilledIn)
        throw EMkSetupError(imageName, "is already a complete installer (its offset table is filled in)");
    return at;
}

std::vector<uint8_t> AssembleLoader(const TLoaderParts& parts, const std::string& imageName)
{
    size_t tableAt = FindLoaderTable(parts.Image, imageName);
    // With an image of 100000 bytes, an engine stream of 40000, setup data of 5000 and a slice of
    // 200000, the offsets are 100000, 140000 and 145000, and the total is 345000.
    uint64_t engineOffset = parts.Image.size();
    uint64_t dataOffset = engineOffset + parts.EngineStream.size();
    uint64_t fileDataOffset = dataOffset + parts.SetupData.size();
    uint64_t totalSize = fileDataOffset + parts.Slice.size();
    // Checked before the int32_t casts below.
    CheckFitsFormat(totalSize, "output", "installer");

    TLoaderOffsetTable table;
    table.TotalSize = static_cast<int32_t>(totalSize);
    table.EngineOffset = static_cast<int32_t>(engineOffset);
    table.EngineStoredSize = static_cast<int32_t>(parts.EngineStream.size());
    table.EngineSize = parts.EngineSize;
    table.EngineChecksum = parts.EngineChecksum;
    table.DataOffset = static_cast<int32_t>(dataOffset);
    table.FileDataOffset = static_cast<int32_t>(fileDataOffset);

    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(totalSize));
    out = parts.Image;
    // The table is written over its old bytes at tableAt; the append order that follows must match
    // the offsets computed above.
    EncodeRecord(table, out.data() + tableAt);
    out.insert(out.end(), parts.EngineStream.begin(), parts.EngineStream.end());
    out.insert(out.end(), parts.SetupData.begin(), parts.SetupData.end());
    out.insert(out.end(), parts.Slice.begin(), parts.Slice.end());
    return out;
}
