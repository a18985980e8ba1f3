/*
 * Takes a one-file installer apart by its offset table. It finds the table after the setup-data
 * signature and checks that it is filled in and that its offsets fit the file. It derives each
 * part's size from the gaps between offsets. It then decodes the setup data to list each file with
 * its sizes.
 */
#include "InstallerParts.h"

#include "MemoryFile.h"
#include "SetupData.h"
#include "Struct.h"

#include <algorithm>
#include <stdexcept>

namespace {

TLoaderOffsetTable FilledOffsetTable(const std::vector<uint8_t>& installer)
{
    // The table is found by the signature immediately followed by the table marker. Decoding
    // starts right after the signature.
    std::vector<uint8_t> pattern(SetupDataSignature.begin(), SetupDataSignature.end());
    pattern.insert(pattern.end(), LoaderTableMarker.begin(), LoaderTableMarker.end());
    auto found = std::search(installer.begin(), installer.end(), pattern.begin(), pattern.end());
    size_t at = static_cast<size_t>(found - installer.begin()) + SetupSignatureSize;
    TLoaderOffsetTable table;
    // Because of the short-circuit, size() - at is evaluated only once the pattern has been found,
    // so it cannot wrap.
    if (found == installer.end() || installer.size() - at < static_cast<size_t>(TLoaderOffsetTable::RecordSize) ||
        !DecodeRecord(installer.data() + at, table))
        throw std::runtime_error("holds no loader offset table");
    if (table.EngineOffset == TLoaderOffsetTable::NotFilledIn)
        throw std::runtime_error("is a bare loader: its offset table is not filled in");
    // The offsets must rise in order and TotalSize must equal the file's length, so every part
    // size derived below is zero or more.
    if (table.TotalSize != static_cast<int64_t>(installer.size()) || table.FileDataOffset == 0 ||
        !(table.EngineOffset <= table.DataOffset && table.DataOffset <= table.FileDataOffset &&
          table.FileDataOffset <= table.TotalSize))
        throw std::runtime_error("has an offset table that does not fit the file");
    return table;
}

} // namespace

TInstallerParts ReadInstallerParts(const std::vector<uint8_t>& installer)
{
    const TLoaderOffsetTable table = FilledOffsetTable(installer);
    TInstallerParts parts;
    parts.TotalSize = table.TotalSize;
    parts.LoaderSize = table.EngineOffset;
    parts.EngineStoredSize = table.EngineStoredSize;
    parts.EngineSize = table.EngineSize;
    // With DataOffset 700, FileDataOffset 800 and TotalSize 1000, the setup data is 100 bytes and
    // the file data 200.
    parts.SetupDataSize = table.FileDataOffset - table.DataOffset;
    parts.FileDataSize = table.TotalSize - table.FileDataOffset;

    TMemoryDataFile file(installer.data() + table.DataOffset, static_cast<size_t>(parts.SetupDataSize));
    for (const TFileRecord& record : ReadSetupData(file).Files)
        parts.Files.push_back({record.Flags & ffUninstallerProgram ? UninstallerProgramName : record.DestName,
                               record.Size, record.StoredSize});
    return parts;
}
