/*
 * Tests loading setup data from an in-memory file. SetupBytes writes the blocks in the package
 * writer's order, Sample supplies a typical setup, and StopText turns each failure into comparable
 * text. The cases cover a load at an offset, the restart option, damage and version refusals,
 * short files, when a group is wanted, and the 64-bit sum of file bytes.
 */
#include "StartupLoad.h"

#include <gtest/gtest.h>

#include "BlockBuilder.h"
#include "MemoryFile.h"
#include "ZlibStream.h"

namespace {

// Version words carry the major in the low byte and the minor in the next: 0x0106 is 6.1, 0x3303
// is 3.51, 0x0004 is 4.0.
const TSystemVersion Win7{TPlatform::WindowsNT, 0x0106};
const TSystemVersion Nt351{TPlatform::WindowsNT, 0x3303};
const TSystemVersion Win95{TPlatform::Windows, 0x0004};

TBytes Signature()
{
    return TBytes(SetupDataSignature.begin(), SetupDataSignature.end());
}

// Setup data as the package writer lays it out.
TBytes SetupBytes(TSetupData data)
{
    // The counts and text sizes are set from the vectors, so the header matches the blocks that
    // follow.
    TInstallHeader& h = data.Header;
    h.LicenseTextSize = static_cast<int32_t>(data.LicenseText.size());
    h.BeforeTextSize = static_cast<int32_t>(data.BeforeText.size());
    h.AfterTextSize = static_cast<int32_t>(data.AfterText.size());
    h.DirCount = static_cast<int32_t>(data.Dirs.size());
    h.FileCount = static_cast<int32_t>(data.Files.size());
    h.IconCount = static_cast<int32_t>(data.Icons.size());
    h.RunCount = static_cast<int32_t>(data.RunEntries.size());
    TBytes out = Concat({Signature(), CompressedBlock(EncodeRecord(h))});
    // An empty text gets no block at all, matching its size of 0 in the header.
    for (const std::string* text : {&data.LicenseText, &data.BeforeText, &data.AfterText})
        if (!text->empty())
            out = Concat({out, CompressedBlock(ToBytes(*text))});
    for (const auto& r : data.Dirs)
        out = Concat({out, CompressedBlock(EncodeRecord(r))});
    for (const auto& r : data.Files)
        out = Concat({out, CompressedBlock(EncodeRecord(r))});
    // After all file records, one raw, uncompressed location record follows per file.
    for (size_t i = 0; i < data.Files.size(); ++i)
        out = Concat({out, RawBlock(EncodeRecord(TFileLocation{1, 1, 12}))});
    for (const auto& r : data.Icons)
        out = Concat({out, CompressedBlock(EncodeRecord(r))});
    for (const auto& r : data.RunEntries)
        out = Concat({out, CompressedBlock(EncodeRecord(r))});
    return out;
}

TSetupData Sample()
{
    TSetupData d;
    d.Header.Title = "词汇测试";
    d.Header.MinWinMajor = 4;
    d.Header.MinNTMajor = 3;
    d.Header.MinNTMinor = 51;
    d.Header.Options = ioUninstall | ioOwnAppDir;
    d.LicenseText = "许可";
    d.AfterText = "after";
    d.Dirs.push_back({"{app}\\data", 0});
    TFileRecord f;
    f.DestName = "{app}\\a.exe";
    // Two files of this size together exceed 32 bits, which the loaded TotalFileBytes must hold.
    f.Size = 2000000000;
    d.Files.push_back(f);
    f.DestName = "{app}\\b.dat";
    d.Files.push_back(f);
    d.RunEntries.push_back({"{app}\\a.exe", "/x", rnNoWait});
    return d;
}

// The stop's text, after "damaged: " where it says the installer is damaged.
std::string StopText(const TBytes& bytes, const TSystemVersion& system, std::int64_t offset = 0)
{
    TMemoryDataFile file(bytes);
    TSetupState state;
    try {
        LoadSetupDataFrom(file, offset, system, state);
    } catch (const EDamagedSetupData& damage) {
        return std::string("damaged: ") + damage.what();
    } catch (const EStartupStop& stop) {
        return stop.what();
    }
    return "loaded";
}

TEST(StartupLoad, ReadsEverythingAtTheOffset)
{
    const TSetupData sample = Sample();
    // The 12 bytes of "loader image" put the setup data at offset 12, which the load below is
    // given.
    const TBytes bytes = Concat({ToBytes("loader image"), SetupBytes(sample)});
    TMemoryDataFile file(bytes);
    TSetupState state;
    LoadSetupDataFrom(file, 12, Win7, state);
    EXPECT_EQ(state.Header.Title, sample.Header.Title);
    EXPECT_EQ(state.LicenseText, sample.LicenseText);
    EXPECT_EQ(state.BeforeText, "");
    EXPECT_EQ(state.AfterText, "after");
    EXPECT_EQ(state.Dirs, sample.Dirs);
    EXPECT_EQ(state.Files, sample.Files);
    ASSERT_EQ(state.RunEntries.size(), 1u);
    EXPECT_EQ(state.RunEntries[0].RunParameters, "/x");
    // Two files of 2 000 000 000 bytes: beyond what 32 bits hold.
    EXPECT_EQ(state.TotalFileBytes, 4000000000ull);
    EXPECT_FALSE(state.NeedRestart);
    // The sample wants uninstall but has no icons, and on 6.1 the GroupWanted test expects that to
    // need no group.
    EXPECT_FALSE(state.GroupWanted);
}

TEST(StartupLoad, ForceRestartOptionStartsNeedRestart)
{
    TSetupData d = Sample();
    d.Header.Options |= ioForceRestart;
    const TBytes bytes = SetupBytes(d);
    TMemoryDataFile file(bytes);
    TSetupState state;
    LoadSetupDataFrom(file, 0, Win7, state);
    EXPECT_TRUE(state.NeedRestart);
}

TEST(StartupLoad, FailureTable)
{
    TBytes good = SetupBytes(Sample());
    TBytes badSignature = good;
    // Flips one bit inside the signature, which the table expects to give a different damage text
    // from a checksum failure.
    badSignature[3] ^= 1;
    // Signature right, header head checksum wrong: damaged, not the
    // signature message.
    TBytes badHead = good;
    badHead[SetupSignatureSize] ^= 1;
    TBytes badRecord = good;
    // Changes a byte near the end, inside the last compressed block, which holds the run entry.
    badRecord[badRecord.size() - 3] ^= 0x55;
    TSetupData negative = Sample();
    negative.Files[1].Size = -1;
    TSetupData outOfItsFolder = Sample();
    outOfItsFolder.Files[1].DestName = "{app}\\..\\..\\Windows\\x.dll";
    TSetupData ntRefused = Sample();
    ntRefused.Header.MinNTMajor = 0;
    TSetupData ntTooOld = Sample();
    ntTooOld.Header.MinNTMajor = 4;
    ntTooOld.Header.MinNTMinor = 0;
    TSetupData winRefused = Sample();
    winRefused.Header.MinWinMajor = 0;
    TSetupData winTooOld = Sample();
    winTooOld.Header.MinWinMinor = 10;

    EXPECT_EQ(StopText(good, Win7), "loaded");
    EXPECT_EQ(StopText(badSignature, Win7),
              "damaged: 安装文件被破坏了，或者该程序的版本不兼容，请改正错误，或者获取一个新的拷贝。");
    EXPECT_EQ(StopText(badHead, Win7), "damaged: 安装文件被破坏了，请获得一个新的程序拷贝。");
    EXPECT_EQ(StopText(badRecord, Win7), "damaged: 安装文件被破坏了，请获得一个新的程序拷贝。");
    EXPECT_EQ(StopText(SetupBytes(negative), Win7), "damaged: 安装文件被破坏了，请获得一个新的程序拷贝。");
    EXPECT_EQ(StopText(SetupBytes(outOfItsFolder), Win7), "damaged: 安装文件被破坏了，请获得一个新的程序拷贝。");
    EXPECT_EQ(StopText(SetupBytes(ntRefused), Win7), "该程序不能运行在Windows NT上");
    // Needs 4.0 on 3.51; the minor 0 prints as nothing, so the text shows "4.".
    EXPECT_EQ(StopText(SetupBytes(ntTooOld), Nt351), "该程序需要Windows NT版本 4. 或者更新的版本。");
    EXPECT_EQ(StopText(SetupBytes(winRefused), Win95), "该程序必须运行在Windows NT上");
    // Needs minor 10 with major 4 on 4.0; VersionMinorText turns 10 into "1".
    EXPECT_EQ(StopText(SetupBytes(winTooOld), Win95), "该程序需要版本 4.1 或者更新的版本。");
}

TEST(StartupLoad, ShortFileIsAnInputOutputError)
{
    TBytes good = SetupBytes(Sample());
    TBytes cut(good.begin(), good.begin() + 40);
    TMemoryDataFile file(cut);
    TSetupState state;
    EXPECT_THROW(LoadSetupDataFrom(file, 0, Win7, state), EInOutError);
    TBytes tiny(good.begin(), good.begin() + 5);
    TMemoryDataFile tinyFile(tiny);
    // Both truncations raise EInOutError, not a damage error: running out of bytes is a read
    // failure.
    EXPECT_THROW(LoadSetupDataFrom(tinyFile, 0, Win7, state), EInOutError);
}

TEST(StartupLoad, GroupWanted)
{
    TInstallHeader h;
    EXPECT_FALSE(IsGroupWanted(h, 0x0004));
    h.IconCount = 1;
    EXPECT_TRUE(IsGroupWanted(h, 0x0004));
    h.IconCount = 0;
    h.Options = ioUninstall;
    EXPECT_FALSE(IsGroupWanted(h, 0x0004));
    EXPECT_FALSE(IsGroupWanted(h, 0x0106));
    // With ioUninstall alone, a group is wanted only on 3.51 (major below 4).
    // ioUninstallIconAlways wants one on any version, but only together with ioUninstall.
    EXPECT_TRUE(IsGroupWanted(h, 0x3303));
    h.Options = ioUninstall | ioUninstallIconAlways;
    EXPECT_TRUE(IsGroupWanted(h, 0x0004));
    h.Options = ioUninstallIconAlways;
    EXPECT_FALSE(IsGroupWanted(h, 0x3303));
}

TEST(StartupLoad, FileBytesSumIn64Bits)
{
    std::vector<TFileRecord> files(3);
    for (auto& f : files)
        f.Size = 0x7FFFFFFF;
    // 3 × 0x7FFFFFFF is 6 442 450 941, past 32 bits; an empty list sums to 0.
    EXPECT_EQ(SumFileBytes(files), 3ull * 0x7FFFFFFF);
    EXPECT_EQ(SumFileBytes({}), 0u);
}

} // namespace
