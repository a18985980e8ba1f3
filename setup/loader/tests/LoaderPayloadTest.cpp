#include "LoaderPayload.h"
#include "LoaderTable.h"
#include "PayloadBuilder.h"

#include "MemoryFile.h"
#include "ZlibStream.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TInstallHeader TestHeader()
{
    TInstallHeader header;
    header.Title = "词汇测试 V1";
    header.TitleWithVersion = "1.0版";
    header.Options = ioUninstall | ioOwnAppDir;
    return header;
}

class LoaderPayloadTest : public ::testing::Test {
protected:
    // Several of the decompressor's 32000-byte buffers.
    const TBytes Engine = VariedBytes(100000, 7);
    TTestLoaderFile File = BuildLoaderFile(Engine, TestHeader());

    TInstallHeader ReadHeader()
    {
        TMemoryDataFile own(File.Bytes);
        return ReadLoaderHeader(own, File.Table);
    }

    TBytes Extract()
    {
        TMemoryDataFile own(File.Bytes);
        TMemoryOutputFile engine;
        ExtractEngine(own, File.Table, engine);
        return engine.Bytes;
    }
};

TEST_F(LoaderPayloadTest, ReadsTheHeaderOfAWholeFile)
{
    TInstallHeader header = ReadHeader();
    EXPECT_EQ(header.Title, "词汇测试 V1");
    EXPECT_EQ(header.Options, ioUninstall | ioOwnAppDir);
}

TEST_F(LoaderPayloadTest, ExtractsTheEngineExactly)
{
    EXPECT_EQ(Extract(), Engine);
}

TEST_F(LoaderPayloadTest, UnfilledTableIsCorrupt)
{
    TLoaderOffsetTable unfilled;
    EXPECT_THROW(CheckTableFilledIn(unfilled), ECorruptInstaller);
    EXPECT_NO_THROW(CheckTableFilledIn(File.Table));
}

TEST_F(LoaderPayloadTest, CorruptTextIsTheUsersText)
{
    File.Bytes.push_back(0);
    try {
        ReadHeader();
        FAIL() << "no error";
    } catch (const ECorruptInstaller& error) {
        EXPECT_STREQ(error.what(), "安装文件被破坏了，请获得一个新的程序拷贝。");
    }
}

struct TDamage {
    const char* Name;
    std::function<void(TTestLoaderFile&)> Apply;
};

void PrintTo(const TDamage& damage, std::ostream* out)
{
    *out << damage.Name;
}

class HeaderDamageTest : public LoaderPayloadTest, public ::testing::WithParamInterface<TDamage> {};

TEST_P(HeaderDamageTest, IsReportedAsCorruptBeforeAnyQuestion)
{
    GetParam().Apply(File);
    EXPECT_THROW(ReadHeader(), ECorruptInstaller);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderDamageTest,
    ::testing::Values(TDamage{"ByteAppended", [](TTestLoaderFile& f) { f.Bytes.push_back(0); }},
                      TDamage{"LastByteCut", [](TTestLoaderFile& f) { f.Bytes.pop_back(); }},
                      TDamage{"WrongSignature", [](TTestLoaderFile& f) { f.Bytes[f.Table.DataOffset + 3] ^= 0x01; }},
                      TDamage{"DataOffsetMissesSignature", [](TTestLoaderFile& f) { f.Table.DataOffset -= 1; }},
                      TDamage{"HeaderHeadChecksum", [](TTestLoaderFile& f) { f.Bytes[f.HeaderBlockOffset] ^= 0x01; }},
                      TDamage{"HeaderSizeField", [](TTestLoaderFile& f) { f.Bytes[f.HeaderBlockOffset + 8] ^= 0x01; }},
                      TDamage{"HeaderStream",
                              [](TTestLoaderFile& f) { f.Bytes[f.HeaderBlockOffset + 16 + 20] ^= 0xFF; }}),
    [](const auto& info) { return std::string(info.param.Name); });

class EngineDamageTest : public LoaderPayloadTest, public ::testing::WithParamInterface<TDamage> {};

TEST_P(EngineDamageTest, IsReportedAsCorrupt)
{
    GetParam().Apply(File);
    EXPECT_THROW(Extract(), ECorruptInstaller);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineDamageTest,
    ::testing::Values(TDamage{"StreamByteAltered",
                              [](TTestLoaderFile& f) { f.Bytes[f.Table.EngineOffset + 5000] ^= 0x10; }},
                      TDamage{"ChecksumInTable", [](TTestLoaderFile& f) { f.Table.EngineChecksum ^= 1; }},
                      TDamage{"LongerThanEngineSize", [](TTestLoaderFile& f) { f.Table.EngineSize -= 1; }},
                      // The checksum of the bytes that came out still matches.
                      TDamage{"ShorterThanEngineSize", [](TTestLoaderFile& f) { f.Table.EngineSize += 1; }},
                      // -1 is a sink's "no limit", not a size.
                      TDamage{"EngineSizeMinusOne", [](TTestLoaderFile& f) { f.Table.EngineSize = -1; }},
                      // The stream ends early: what it yields cannot carry the checksum.
                      TDamage{"StoredSizeTooShort", [](TTestLoaderFile& f) { f.Table.EngineStoredSize -= 100; }},
                      // Bytes after the end marker: the stored size belongs to no stream.
                      TDamage{"StoredSizeTooLong", [](TTestLoaderFile& f) { f.Table.EngineStoredSize += 8; }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A header no writer could have made is a damaged file, like a block that
// fails its checks, however whole its block is.
TEST_F(LoaderPayloadTest, DamagedHeaderRecordIsCorrupt)
{
    TBytes header = EncodeRecord(TestHeader());
    header[2] = 0; // inside the title
    File = BuildLoaderFile(Engine, header);
    try {
        ReadHeader();
        FAIL() << "no error";
    } catch (const ECorruptInstaller& error) {
        EXPECT_STREQ(error.what(), CorruptInstallerText);
    }
}

TEST_F(LoaderPayloadTest, SetupDataBeyondTheEndIsAReadError)
{
    File.Table.DataOffset = File.Table.TotalSize;
    EXPECT_THROW(ReadHeader(), EInOutError);
}

TEST(ShouldConfirmInstallTest, AsksUnlessTheDataOrTheSwitchSaysNot)
{
    struct TCase {
        uint16_t Options;
        bool Switch;
        bool Asks;
    };
    const TCase cases[] = {
        {0, false, true},
        {0, true, false},
        {ioNoLoaderPrompt, false, false},
        {ioNoLoaderPrompt, true, false},
        {static_cast<uint16_t>(0xFFFE), false, true},
    };
    for (const TCase& c : cases) {
        TInstallHeader header;
        header.Options = c.Options;
        EXPECT_EQ(ShouldConfirmInstall(header, c.Switch), c.Asks) << "options " << c.Options << " switch " << c.Switch;
    }
}

TEST(OwnOffsetTableTest, AProgramWithoutPayloadIsNotFilledIn)
{
    EXPECT_EQ(OwnOffsetTable().EngineOffset, TLoaderOffsetTable::NotFilledIn);
}

} // namespace
