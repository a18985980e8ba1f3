/*
 * Tests the loader's reading of its own payload: the offset table, the setup header and the
 * compressed engine. A fixture builds an in-memory installer from generated engine bytes and a
 * test header, and gives the loader a TOwnFile whose reader copies from that byte vector. Tests
 * change File's bytes or table after the fixture is built and before calling ReadHeader or
 * Extract, which read File afresh on each call. Parametrized suites apply one named damage each
 * and expect prCorrupt. Other tests cover table decoding, the header record's text checks and the
 * install-question decision.
 */
#include "LoaderPayload.h"
#include "LoaderTable.h"
#include "PayloadBuilder.h"

#include "MemoryFile.h"
#include "ZlibStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// The header used in built files; tests compare the Title and Options they read back against these
// values.
TInstallHeader TestHeader()
{
    TInstallHeader header;
    header.Title = "词汇测试 V1";
    header.TitleWithVersion = "1.0版";
    header.Options = ioUninstall | ioOwnAppDir;
    return header;
}

// TOwnFile reader: context is the TBytes, and a read fails unless the whole range lies inside it,
// e.g. 10 bytes, offset 8, count 4 gives 12 > 10 and false.
bool ReadFromBytes(void* context, int64_t offset, void* buffer, uint32_t count, uint32_t* systemError)
{
    const TBytes& bytes = *static_cast<const TBytes*>(context);
    *systemError = 0;
    // The sum is taken in uint64_t after ruling out a negative offset, so offset plus count cannot
    // wrap.
    if (offset < 0 || static_cast<uint64_t>(offset) + count > bytes.size())
        return false;
    std::memcpy(buffer, bytes.data() + offset, count);
    return true;
}

// Passes the table through EncodeRecord and DecodeLoaderTable, so each read sees the table as the
// loader would decode it, including any change a test made to File.Table.
TLoaderTable LoaderTableOf(const TLoaderOffsetTable& table)
{
    uint8_t record[TLoaderOffsetTable::RecordSize];
    EncodeRecord(table, record);
    return DecodeLoaderTable(record);
}

// Extract's outcome: the status, and the engine bytes only when the status is prOk.
struct TExtracted {
    TPayloadStatus Status;
    TBytes Engine;
};

class LoaderPayloadTest : public ::testing::Test {
protected:
    // Several of the decompressor's 32000-byte buffers.
    const TBytes Engine = VariedBytes(100000, 7);
    // Engine is declared before File, so it is initialized first; BuildLoaderFile depends on that
    // order.
    TTestLoaderFile File = BuildLoaderFile(Engine, TestHeader());

    // The size comes from the current Bytes, so appended or cut bytes change the file length the
    // loader checks.
    TOwnFile Own() { return TOwnFile{&File.Bytes, static_cast<int64_t>(File.Bytes.size()), ReadFromBytes}; }

    TPayloadStatus ReadHeader(TLoaderHeader& header)
    {
        return ReadLoaderHeader(Own(), LoaderTableOf(File.Table), header);
    }

    TPayloadResult ReadHeader()
    {
        TLoaderHeader header{};
        return ReadHeader(header).Result;
    }

    TExtracted Extract()
    {
        uint8_t* bytes = nullptr;
        // ExtractEngine returns a heap buffer through bytes; on failure the buffer must stay null.
        TExtracted extracted{ExtractEngine(Own(), LoaderTableOf(File.Table), &bytes), {}};
        // Copies File.Table.EngineSize bytes, the size the table claims, from the returned buffer.
        if (extracted.Status.Result == prOk)
            extracted.Engine.assign(bytes, bytes + File.Table.EngineSize);
        else
            EXPECT_EQ(bytes, nullptr);
        // Freed on both paths; std::free does nothing with a null pointer.
        std::free(bytes);
        return extracted;
    }
};

TEST_F(LoaderPayloadTest, ReadsTheHeaderOfAWholeFile)
{
    TLoaderHeader header{};
    ASSERT_EQ(ReadHeader(header).Result, prOk);
    EXPECT_STREQ(header.Title, "词汇测试 V1");
    EXPECT_EQ(header.Options, ioUninstall | ioOwnAppDir);
}

TEST_F(LoaderPayloadTest, ReadsAHeaderStoredRaw)
{
    const TBytes record = EncodeRecord(TestHeader());
    // Builds the file with the header record as raw bytes and the raw flag set; the header must
    // read back as in the default build.
    File = BuildLoaderFile(Engine, record, /*raw=*/true);
    TLoaderHeader header{};
    ASSERT_EQ(ReadHeader(header).Result, prOk);
    EXPECT_STREQ(header.Title, "词汇测试 V1");
}

TEST_F(LoaderPayloadTest, ExtractsTheEngineExactly)
{
    TExtracted extracted = Extract();
    ASSERT_EQ(extracted.Status.Result, prOk);
    EXPECT_EQ(extracted.Engine, Engine);
}

TEST_F(LoaderPayloadTest, UnfilledTableIsCorrupt)
{
    // A default-constructed table counts as not filled in, while the built file's table passes.
    EXPECT_EQ(CheckTableFilledIn(TLoaderTable{}).Result, prCorrupt);
    EXPECT_EQ(CheckTableFilledIn(LoaderTableOf(File.Table)).Result, prOk);
}

TEST_F(LoaderPayloadTest, TableWithoutItsMarkerIsNotFilledIn)
{
    uint8_t record[TLoaderOffsetTable::RecordSize];
    EncodeRecord(File.Table, record);
    // One flipped bit in byte 3 of the encoded record must make the decoder report the whole table
    // as not filled in.
    record[3] ^= 1;
    EXPECT_EQ(DecodeLoaderTable(record).EngineOffset, TableNotFilledIn);
}

TEST_F(LoaderPayloadTest, DecodesEveryFieldOfTheTable)
{
    // Each field has a distinct value, so two fields swapped by the decoder would show; the
    // checksum value has its top bit set.
    TLoaderOffsetTable written{123, 456, 789, 1011, 0xFEDCBA98, 1213, 1415};
    const TLoaderTable read = LoaderTableOf(written);
    EXPECT_EQ(read.TotalSize, 123);
    EXPECT_EQ(read.EngineOffset, 456);
    EXPECT_EQ(read.EngineStoredSize, 789);
    EXPECT_EQ(read.EngineSize, 1011);
    EXPECT_EQ(read.EngineChecksum, 0xFEDCBA98u);
    EXPECT_EQ(read.DataOffset, 1213);
    EXPECT_EQ(read.FileDataOffset, 1415);
}

// The loader carries its own copies of the signature and the marker.
TEST(LoaderTableFormatTest, SignatureAndMarkerAreTheSetupDataFormats)
{
    // Every copy of the signature and marker must agree in content and length, and the record
    // sizes must match.
    EXPECT_TRUE(std::equal(SetupDataSignature.begin(), SetupDataSignature.end(), SetupSignatureBytes));
    EXPECT_EQ(SetupDataSignature.size(), SignatureSize);
    EXPECT_TRUE(std::equal(LoaderTableMarker.begin(), LoaderTableMarker.end(), TableMarkerBytes));
    EXPECT_EQ(LoaderTableMarker.size(), TableMarkerSize);
    EXPECT_TRUE(std::equal(SetupDataSignature.begin(), SetupDataSignature.end(), OwnSetupSignature()));
    EXPECT_TRUE(std::equal(LoaderTableMarker.begin(), LoaderTableMarker.end(), OwnTableMarker()));
    EXPECT_EQ(static_cast<size_t>(TLoaderOffsetTable::RecordSize), TableRecordSize);
}

struct TDamage {
    const char* Name;
    std::function<void(TTestLoaderFile&)> Apply;
};

// Lets gtest print a case by its name.
void PrintTo(const TDamage& damage, std::ostream* out)
{
    *out << damage.Name;
}

class HeaderDamageTest : public LoaderPayloadTest, public ::testing::WithParamInterface<TDamage> {};

TEST_P(HeaderDamageTest, IsReportedAsCorruptBeforeAnyQuestion)
{
    GetParam().Apply(File);
    EXPECT_EQ(ReadHeader(), prCorrupt);
}

// The offsets from HeaderBlockOffset follow the case names: byte 0 for the head's checksum, byte 8
// for a size field, and 16 + 20 for a byte inside the stream.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderDamageTest,
    ::testing::Values(TDamage{"ByteAppended", [](TTestLoaderFile& f) { f.Bytes.push_back(0); }},
                      TDamage{"LastByteCut", [](TTestLoaderFile& f) { f.Bytes.pop_back(); }},
                      TDamage{"WrongSignature", [](TTestLoaderFile& f) { f.Bytes[f.Table.DataOffset + 3] ^= 0x01; }},
                      TDamage{"DataOffsetMissesSignature", [](TTestLoaderFile& f) { f.Table.DataOffset -= 1; }},
                      TDamage{"HeaderHeadChecksum", [](TTestLoaderFile& f) { f.Bytes[f.HeaderBlockOffset] ^= 0x01; }},
                      TDamage{"HeaderSizeField", [](TTestLoaderFile& f) { f.Bytes[f.HeaderBlockOffset + 8] ^= 0x01; }},
                      TDamage{"HeaderStream",
                              [](TTestLoaderFile& f) { f.Bytes[f.HeaderBlockOffset + 16 + 20] ^= 0xFF; }},
                      TDamage{"HeaderContentsChecksum",
                              [](TTestLoaderFile& f) {
                                  // The head's own checksum is made again, so only the contents' fails.
                                  uint8_t* head = f.Bytes.data() + f.HeaderBlockOffset;
                                  // Decodes the head and encodes it again with a changed contents
                                  // checksum, then writes it over the old head.
                                  const TBlockHead old = DecodeBlockHead(head);
                                  const auto made = EncodeBlockHead(old.StoredSize, old.Size, old.Checksum ^ 1);
                                  std::copy(made.begin(), made.end(), head);
                              }}),
    [](const auto& info) { return std::string(info.param.Name); });

class EngineDamageTest : public LoaderPayloadTest, public ::testing::WithParamInterface<TDamage> {};

TEST_P(EngineDamageTest, IsReportedAsCorrupt)
{
    GetParam().Apply(File);
    EXPECT_EQ(Extract().Status.Result, prCorrupt);
}

// Damages here change either the stored engine bytes or a table field; a table change reaches the
// loader through LoaderTableOf without rewriting the bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineDamageTest,
    ::testing::Values(TDamage{"StreamByteAltered",
                              [](TTestLoaderFile& f) { f.Bytes[f.Table.EngineOffset + 5000] ^= 0x10; }},
                      TDamage{"ChecksumInTable", [](TTestLoaderFile& f) { f.Table.EngineChecksum ^= 1; }},
                      TDamage{"LongerThanEngineSize", [](TTestLoaderFile& f) { f.Table.EngineSize -= 1; }},
                      // The checksum of the bytes that came out still matches.
                      TDamage{"ShorterThanEngineSize", [](TTestLoaderFile& f) { f.Table.EngineSize += 1; }},
                      TDamage{"EngineSizeMinusOne", [](TTestLoaderFile& f) { f.Table.EngineSize = -1; }},
                      // More than any stream of the stored size can yield.
                      TDamage{"EngineSizeBeyondAnyStream", [](TTestLoaderFile& f) { f.Table.EngineSize = 0x7FFFFFFF; }},
                      TDamage{"StoredSizeNegative", [](TTestLoaderFile& f) { f.Table.EngineStoredSize = -5; }},
                      // The stream ends early: what it yields cannot carry the checksum.
                      TDamage{"StoredSizeTooShort", [](TTestLoaderFile& f) { f.Table.EngineStoredSize -= 100; }},
                      // Bytes after the end marker: the stored size belongs to no stream.
                      TDamage{"StoredSizeTooLong", [](TTestLoaderFile& f) { f.Table.EngineStoredSize += 8; }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A header no writer could have made is a damaged file, like a block that
// fails its checks, however whole its block is.
TEST_F(LoaderPayloadTest, DamagedHeaderRecordIsCorrupt)
{
    struct TCase {
        size_t At;
        uint8_t Value;
        TPayloadResult Result;
    };
    const TCase cases[] = {
        {2, 0, prCorrupt},          // a zero byte inside the title
        {0, 64, prCorrupt},         // a title longer than its room
        {5 * 64, 64, prCorrupt},    // the last counted text longer than its room
        {5 * 64 + 1, 0, prCorrupt}, // a zero byte inside it
        {5 * 64 + 2, 0, prOk},      // the room behind a text is not looked at
    };
    for (const TCase& c : cases) {
        TInstallHeader written = TestHeader();
        // Gives the last counted text one character, so the case at 5 * 64 + 2 falls in the room
        // behind it rather than inside it.
        written.UninstallIconTitle = "x";
        TBytes header = EncodeRecord(written);
        // The byte is changed before the file is built, so the block's checksums cover the changed
        // record and pass; only the record's own checks can reject it.
        header[c.At] = c.Value;
        File = BuildLoaderFile(Engine, header);
        EXPECT_EQ(ReadHeader(), c.Result) << c.At;
    }
}

TEST_F(LoaderPayloadTest, SetupDataBeyondTheEndIsAReadError)
{
    // The signature would then be read past the end, which ReadFromBytes refuses, giving
    // prReadFailed rather than prCorrupt.
    File.Table.DataOffset = File.Table.TotalSize;
    EXPECT_EQ(ReadHeader(), prReadFailed);
}

TEST(ShouldConfirmInstallTest, AsksUnlessTheDataOrTheSwitchSaysNot)
{
    struct TCase {
        uint16_t Options;
        bool Switch;
        bool Asks;
    };
    // With options 0xFFFE and no switch the question is still asked.
    const TCase cases[] = {
        {0, false, true},
        {0, true, false},
        {ioNoLoaderPrompt, false, false},
        {ioNoLoaderPrompt, true, false},
        {static_cast<uint16_t>(0xFFFE), false, true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ShouldConfirmInstall(c.Options, c.Switch), c.Asks)
            << "options " << c.Options << " switch " << c.Switch;
}

TEST(OwnOffsetTableTest, AProgramWithoutPayloadIsNotFilledIn)
{
    // The test program carries no payload, so its own table decodes as not filled in.
    EXPECT_EQ(OwnOffsetTable().EngineOffset, TableNotFilledIn);
}

} // namespace
