/*
 * Tests ReadSetupData against bytes built by Layout: the signature, a compressed header block,
 * each non-empty text, then the record lists in a fixed order, with file locations written as raw
 * blocks. The tests check that everything reads back in order, leaving the file just past the
 * data, and that negative counts and sizes read as nothing. They also check that the stepwise
 * calls the start-up load makes give the same result, and which exception each kind of damage
 * raises.
 */
#include "SetupData.h"

#include "BlockBuilder.h"
#include "MemoryFile.h"
#include "ZlibStream.h"

#include <gtest/gtest.h>

namespace {

template <class TRecord>
void AppendRecords(TBytes& out, const std::vector<TRecord>& records)
{
    // Each record goes into a compressed block of its own.
    for (const TRecord& record : records)
        out = Concat({out, CompressedBlock(EncodeRecord(record))});
}

void AppendText(TBytes& out, const std::string& text)
{
    // An empty text writes no block at all; the reader goes by the header's size for that text.
    if (!text.empty())
        out = Concat({out, CompressedBlock(ToBytes(text))});
}

// Lays the data out as the package writer does, with the counts and text
// sizes taken from the header as given.
TBytes Layout(const TSetupData& d)
{
    // The signature, uncompressed, comes first; the header follows in a compressed block.
    TBytes out(SetupDataSignature.begin(), SetupDataSignature.end());
    out = Concat({out, CompressedBlock(EncodeRecord(d.Header))});
    AppendText(out, d.LicenseText);
    AppendText(out, d.BeforeText);
    AppendText(out, d.AfterText);
    AppendRecords(out, d.Dirs);
    AppendRecords(out, d.Files);
    for (const TFileLocation& location : d.FileLocations)
        out = Concat({out, RawBlock(EncodeRecord(location))});
    AppendRecords(out, d.Icons);
    AppendRecords(out, d.IniEntries);
    AppendRecords(out, d.RegEntries);
    AppendRecords(out, d.DeleteEntries);
    AppendRecords(out, d.RunEntries);
    return out;
}

TSetupData SampleData()
{
    TSetupData d;
    d.Header.Title = "Sample";
    d.Header.Options = ioUninstall;
    d.LicenseText = "terms\r\nof use";
    // A text of 70000 bytes, long enough that its size does not fit in 16 bits.
    d.AfterText = std::string(70000, 'a');
    d.Dirs = {{"{app}\\one", 0}, {"{app}\\two", dfNoUninstall}};
    d.Files.resize(2);
    d.Files[0].DestName = "{app}\\a.exe";
    d.Files[0].Size = 10;
    d.Files[0].CopyMode = cmAlwaysReplace;
    d.Files[1].DestName = "{sys}\\b.dll";
    d.Files[1].Size = 20;
    d.Files[1].Flags = ffSharedCount;
    d.FileLocations = {{1, 1, 12}, {1, 2, 40}};
    d.Icons = {{"{group}\\A", "{app}\\a.exe", "", "{app}", "", 0}};
    d.IniEntries = {{"{win}\\a.ini", "S", "K", "V", ifRemoveKeyAtUninstall}};
    d.RegEntries = {{0x80000002, "Software\\A", "N", "", 7, rtDword, 0},
                    {0x80000002, "Software\\A", "B", std::string("\0\1", 2), 0, rtBinary, 0}};
    d.DeleteEntries = {{"{app}\\a.log"}};
    d.RunEntries = {{"{app}\\a.exe", "/x", rnNoWait}};
    // The counts and sizes are set by hand to match the lists and texts, because Layout writes
    // only what is there, and the reader trusts the header.
    TInstallHeader& h = d.Header;
    h.DirCount = 2;
    h.FileCount = 2;
    h.IconCount = 1;
    h.IniCount = 1;
    h.RegCount = 2;
    h.DeleteCount = 1;
    h.RunCount = 1;
    h.LicenseTextSize = static_cast<int32_t>(d.LicenseText.size());
    h.AfterTextSize = static_cast<int32_t>(d.AfterText.size());
    return d;
}

TEST(ReadSetupDataTest, EveryTextAndRecordComesBackInOrder)
{
    TSetupData sample = SampleData();
    // Trailing bytes show where reading stops: the next five bytes read must be exactly "after".
    TBytes bytes = Concat({Layout(sample), ToBytes("after")});
    TMemoryDataFile file(bytes);
    EXPECT_EQ(ReadSetupData(file), sample);
    char after[5];
    ASSERT_EQ(file.Read(after, 5), 5u);
    EXPECT_EQ(std::string(after, 5), "after");
}

TEST(ReadSetupDataTest, NegativeCountsAndSizesMeanNothingFollows)
{
    TSetupData d;
    d.Header.DirCount = -3;
    d.Header.RunCount = -1;
    d.Header.LicenseTextSize = -10;
    // Only the signature and the header are laid out, and the reader must consume all of it and
    // nothing more, so the next Read returns 0.
    TBytes bytes = Layout(d);
    TMemoryDataFile file(bytes);
    TSetupData read = ReadSetupData(file);
    EXPECT_TRUE(read.Dirs.empty());
    EXPECT_TRUE(read.LicenseText.empty());
    EXPECT_EQ(file.Read(bytes.data(), 1), 0u);
}

TEST(ReadSetupDataTest, StepsAsTheStartUpLoadTakesThem)
{
    TSetupData sample = SampleData();
    // "loader image" is 12 bytes, hence the Seek(12) to reach the signature.
    TBytes bytes = Concat({ToBytes("loader image"), Layout(sample)});
    TMemoryDataFile file(bytes);
    file.Seek(12);
    ASSERT_TRUE(ReadSetupSignature(file));
    TSetupData read;
    read.Header = ReadInstallHeader(file);
    EXPECT_EQ(read.Header, sample.Header);
    ReadTextsAndRecords(file, read);
    EXPECT_EQ(read, sample);
}

TEST(ReadSetupDataTest, WrongSignatureIsItsOwnError)
{
    TBytes bytes = Layout(SampleData());
    // Changing the last signature byte makes ReadSetupSignature return false, and ReadSetupData
    // throw ESetupSignatureError rather than a data error.
    bytes[7] = 0x1B;
    TMemoryDataFile file(bytes);
    EXPECT_FALSE(ReadSetupSignature(file));
    file.Seek(0);
    EXPECT_THROW(ReadSetupData(file), ESetupSignatureError);
}

// Altered or misread blocks raise EZlibDataError, while data that ends too soon raises
// EInOutError.
TEST(ReadSetupDataTest, DamageAnywhereIsCorruptAndMissingDataAnInputOutputError)
{
    TBytes good = Layout(SampleData());
    TBytes badHeader = good;
    badHeader[SetupSignatureSize] ^= 0x01; // the header block's head checksum
    TBytes badLastRecord = good;
    badLastRecord[good.size() - 3] ^= 0x20; // inside the run record's stream
    TBytes moreFiles = good;
    {
        TSetupData d = SampleData();
        d.Header.FileCount = 3; // the third file record is really the first location
        // With a FileCount of 3, the reader takes the first raw location block as a compressed
        // file record and fails on it.
        moreFiles = Layout(d);
    }
    for (const auto& [name, bytes] : {std::pair{"header", badHeader}, std::pair{"last record", badLastRecord},
                                      std::pair{"file count", moreFiles}}) {
        SCOPED_TRACE(name);
        TMemoryDataFile file(bytes);
        EXPECT_THROW(ReadSetupData(file), EZlibDataError);
    }
    // Dropping the last byte ends the data inside the run record's block.
    TBytes cut(good.begin(), good.end() - 1);
    TMemoryDataFile cutFile(cut);
    EXPECT_THROW(ReadSetupData(cutFile), EInOutError);

    TSetupData extra = SampleData();
    extra.Header.RunCount = 2;
    TBytes missing = Layout(extra); // lays out only the one run record there is
    TMemoryDataFile missingFile(missing);
    EXPECT_THROW(ReadSetupData(missingFile), EInOutError);
}

} // namespace
