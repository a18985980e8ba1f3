/*
 * Reads the setup data in the order it lies in the file: the signature, the fixed-size header
 * block, then the three texts and the record blocks at the sizes and counts the header gives. Each
 * record is read as a block of its type's RecordSize into a stack buffer and decoded from there.
 * The file position is the only state the steps share, so they must run in this order.
 */
#include "SetupData.h"

#include "DataBlock.h"
#include "Error.h"

#include <algorithm>
#include <tuple>

ESetupSignatureError::ESetupSignatureError() : EError("The data does not begin with the setup-data signature") {}

bool operator==(const TSetupData& a, const TSetupData& b)
{
    // Ties references to all twelve fields so that tuple comparison checks them in order; a field
    // left out of this list takes no part in equality.
    auto fields = [](const TSetupData& d) {
        return std::tie(d.Header, d.LicenseText, d.BeforeText, d.AfterText, d.Dirs, d.Files, d.FileLocations, d.Icons,
                        d.IniEntries, d.RegEntries, d.DeleteEntries, d.RunEntries);
    };
    return fields(a) == fields(b);
}

namespace {

template <class TRecord>
TRecord ReadRecordBlock(TDataFile& file)
{
    uint8_t bytes[TRecord::RecordSize];
    ReadDataBlock(file, bytes, TRecord::RecordSize);
    TRecord record;
    DecodeRecord(bytes, record);
    return record;
}

// Records are appended as they arrive rather than reserved from the count,
// so a damaged count costs no memory before the data runs out.
template <class TRecord>
void ReadRecordBlocks(TDataFile& file, int32_t count, std::vector<TRecord>& records)
{
    for (int32_t i = 0; i < count; ++i)
        records.push_back(ReadRecordBlock<TRecord>(file));
}

std::string ReadTextBlock(TDataFile& file, int32_t size)
{
    // A zero or negative size, as a damaged header may give, reads nothing and leaves the text
    // empty.
    return size > 0 ? ReadDataBlock(file, size) : std::string();
}

} // namespace

bool ReadSetupSignature(TDataFile& file)
{
    uint8_t bytes[SetupSignatureSize];
    ReadExact(file, bytes, SetupSignatureSize);
    return std::equal(SetupDataSignature.begin(), SetupDataSignature.end(), bytes);
}

TInstallHeader ReadInstallHeader(TDataFile& file)
{
    return ReadRecordBlock<TInstallHeader>(file);
}

void ReadTextsAndRecords(TDataFile& file, TSetupData& data)
{
    const TInstallHeader& header = data.Header;
    data.LicenseText = ReadTextBlock(file, header.LicenseTextSize);
    data.BeforeText = ReadTextBlock(file, header.BeforeTextSize);
    data.AfterText = ReadTextBlock(file, header.AfterTextSize);
    ReadRecordBlocks(file, header.DirCount, data.Dirs);
    ReadRecordBlocks(file, header.FileCount, data.Files);
    // Files and their locations share FileCount: one location follows for each file record.
    ReadRecordBlocks(file, header.FileCount, data.FileLocations);
    ReadRecordBlocks(file, header.IconCount, data.Icons);
    ReadRecordBlocks(file, header.IniCount, data.IniEntries);
    ReadRecordBlocks(file, header.RegCount, data.RegEntries);
    ReadRecordBlocks(file, header.DeleteCount, data.DeleteEntries);
    ReadRecordBlocks(file, header.RunCount, data.RunEntries);
}

TSetupData ReadSetupData(TDataFile& file)
{
    if (!ReadSetupSignature(file))
        throw ESetupSignatureError();
    TSetupData data;
    data.Header = ReadInstallHeader(file);
    ReadTextsAndRecords(file, data);
    return data;
}
