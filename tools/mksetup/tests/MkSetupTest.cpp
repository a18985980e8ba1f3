/*
 * End-to-end tests of MkSetupMain. Each run builds a package from a JSON description written into
 * a temporary folder, then reads the outputs back the way the installer would. ReadSetupData reads
 * the setup data, DecodeSliceHead and DecodeRecord read slice heads and the loader offset table,
 * and TSpanningSource with InflateToSink reads file streams. The streams are then compared with
 * the expected installed bytes and their Adler-32 checksums. The fixture fixes TZ so recorded file
 * times are the same on any machine. Refusals are checked by exit code, by the message on the
 * error stream, and by what is left in the output places.
 */
#include "MkSetup.h"

#include "Description.h"
#include "MemoryFile.h"
#include "SetupData.h"
#include "StdFile.h"
#include "TempDir.h"
#include "ZlibStream.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

using TBytes = std::vector<uint8_t>;

// What one run returns: MkSetupMain's exit code and everything it wrote to its error stream.
struct TRunResult {
    int Code;
    std::string Err;
};

// Runs the tool in-process and keeps its error stream in memory so tests can search the messages.
TRunResult RunMkSetup(const std::vector<std::string>& args)
{
    std::ostringstream err;
    int code = MkSetupMain(args, err);
    return {code, err.str()};
}

// Deterministic bytes from a linear congruential generator, each one the top byte of the next
// state. With seed 1 the first state is 1015568748 and the first byte is 60. Such bytes barely
// compress, so their stored stream stays about as large as the input.
TBytes Varied(size_t count, uint32_t seed)
{
    TBytes bytes(count);
    for (uint8_t& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

std::string FixturePath(const std::string& name)
{
    // MKSETUP_FIXTURES names the folder of fixture files.
    return std::string(MKSETUP_FIXTURES) + "/" + name;
}
TBytes Fixture(const std::string& name)
{
    return ReadFileBytes(FixturePath(name));
}

// A Windows program of some size: a real one with varied bytes after it.
TBytes EngineProgram(size_t extra)
{
    // The extra bytes make the engine as large as a test needs, while it still starts as the
    // fixture program.
    TBytes program = Fixture("program64.exe");
    TBytes tail = Varied(extra, 2);
    program.insert(program.end(), tail.begin(), tail.end());
    return program;
}

// Reads a file's stream the way the extraction does: from its marker in the
// first slice on, continuing after the head of each next slice.
class TSpanningSource : public TZlibSource {
public:
    // Starts just after the marker at StartOffset in FirstSlice. Slices are numbered from 1, and
    // Slices[n - 1] holds slice n with its head.
    TSpanningSource(const std::vector<TBytes>& slices, const TFileLocation& location)
        : Slices(slices), Slice(location.FirstSlice), Last(location.LastSlice),
          At(static_cast<size_t>(location.StartOffset) + FileDataMarkerSize)
    {
        const TBytes& first = Slices.at(static_cast<size_t>(Slice - 1));
        // Records whether the file-data marker sits at StartOffset, so Extract can check that the
        // location points at the start of a stream.
        MarkerFound = std::equal(FileDataMarker.begin(), FileDataMarker.end(),
                                 first.begin() + static_cast<ptrdiff_t>(location.StartOffset));
    }
    // Fills buffer from the current slice. If the slice runs out before count is met, it moves to
    // the next slice and resumes just after its SliceHeadSize head. At LastSlice it stops and
    // returns fewer bytes than asked, so a location that ends too early shows as a short read
    // instead of reading further slices.
    size_t Read(uint8_t* buffer, size_t count) override
    {
        size_t done = 0;
        while (done < count) {
            const TBytes& slice = Slices.at(static_cast<size_t>(Slice - 1));
            // piece is 0 when At already sits at the slice end; the loop then moves to the next
            // slice.
            size_t piece = std::min(count - done, slice.size() - At);
            std::copy_n(slice.begin() + static_cast<ptrdiff_t>(At), piece, buffer + done);
            At += piece;
            done += piece;
            if (done < count) {
                if (Slice == Last)
                    break;
                ++Slice;
                At = SliceHeadSize;
            }
        }
        return done;
    }
    bool MarkerFound;

private:
    const std::vector<TBytes>& Slices;
    int32_t Slice;
    int32_t Last;
    size_t At;
};

// Inflates one file from the slices. It checks the marker, the inflate result and the Adler-32
// checksum against the file record, with StoredSize as the count of compressed bytes and the
// file's Size given to the sink.
TBytes Extract(const std::vector<TBytes>& slices, const TFileRecord& file, const TFileLocation& location)
{
    TSpanningSource source(slices, location);
    EXPECT_TRUE(source.MarkerFound);
    std::string out;
    TMemorySink sink(out, file.Size);
    TInflateResult result = InflateToSink(source, file.StoredSize, sink);
    EXPECT_TRUE(result.Ok);
    EXPECT_EQ(result.Checksum, file.Checksum);
    return TBytes(out.begin(), out.end());
}

// A package with a file large enough to span slices, a UTF-8 text file, a
// program whose version comes from its resource, and a licence text.
class TSamplePackage {
public:
    // Writes four source files. lib.dll lies in src, but the description reaches it through
    // $(lib), which Args sets with --set.
    TSamplePackage()
    {
        Big = Varied(20000, 1);
        // 20000 varied bytes stay large once compressed, so with a small --max-slice this file
        // must span slices.
        Dir.Write("src/big.bin", Big);
        Dir.Write("src/readme.txt", u8"第一行\n第二行\n");
        Dir.Write("src/lib.dll", Fixture("versioned32.dll"));
        // The licence starts with a byte-order mark, which the written data must drop.
        Dir.Write("src/license.txt", u8"\uFEFF许可\n");
        // 2001-09-09 01:46:40 UTC, which the description's machine sees in UTC+8.
        struct timeval times[2] = {{1000000000, 0}, {1000000000, 0}};
        utimes(Dir.Path("src/big.bin").c_str(), times);
        Description = Dir.Write("desc.json", R"({
      "Header": {"Title": "Sample", "Options": ["ioUninstall"], "MinNTVersion": [4, 0]},
      "LicenseText": "src/license.txt",
      "Dirs": [{"DirName": "{app}\\data"}],
      "Files": [
        {"Source": "src/big.bin", "DestName": "{app}\\big.bin", "Flags": ["ffConfirmOverwrite"]},
        {"Source": "src/readme.txt", "DestName": "{app}\\readme.txt", "AnsiText": true, "Flags": ["ffReadme"]},
        {"Source": "$(lib)/lib.dll", "DestName": "{sys}\\lib.dll", "VersionFlags": ["vfHasVersion"]}
      ],
      "Icons": [{"IconName": "{group}\\Big", "Target": "{app}\\big.bin"}],
      "RunEntries": [{"RunFile": "{app}\\readme.txt"}]
    })");
    }

    // Puts the description path first, then --set lib=<src folder>, then the output options the
    // test gives.
    std::vector<std::string> Args(std::vector<std::string> outputArgs) const
    {
        std::vector<std::string> args = {Description, "--set", "lib=" + Dir.Path("src")};
        args.insert(args.end(), outputArgs.begin(), outputArgs.end());
        return args;
    }

    // What each file should hold once installed.
    std::vector<TBytes> Installed() const
    {
        // AnsiText makes readme.txt code page 936 text with CRLF line ends. big.bin and lib.dll
        // are installed byte for byte.
        std::string readme = "\xB5\xDA\xD2\xBB\xD0\xD0\r\n\xB5\xDA\xB6\xFE\xD0\xD0\r\n"; // 第一行 第二行
        return {Big, TBytes(readme.begin(), readme.end()), Fixture("versioned32.dll")};
    }

    // Checks what every build of the sample must write, in either output form: counts, texts,
    // flags, the file time, the version from the DLL's resource, and each file's Size and Adler-32
    // over the installed bytes.
    void CheckData(const TSetupData& data) const
    {
        const TInstallHeader& h = data.Header;
        EXPECT_EQ(h.Title, "Sample");
        EXPECT_EQ(h.Options, ioUninstall);
        EXPECT_EQ(h.MinNTMajor, 4);
        EXPECT_EQ(h.DirCount, 1);
        EXPECT_EQ(h.FileCount, 3);
        EXPECT_EQ(h.IconCount, 1);
        EXPECT_EQ(h.RunCount, 1);
        EXPECT_EQ(h.IniCount, 0);
        EXPECT_EQ(data.LicenseText, "\xD0\xED\xBF\xC9\r\n"); // 许可, byte-order mark dropped
        // 6 bytes: two characters of two bytes each, then CR LF.
        EXPECT_EQ(h.LicenseTextSize, 6);
        ASSERT_EQ(data.Files.size(), 3u);
        EXPECT_EQ(data.Files[0].DestName, "{app}\\big.bin");
        EXPECT_EQ(data.Files[0].Flags, ffConfirmOverwrite);
        // The modification time is taken as local time in UTC+8 and counted in 100-nanosecond
        // units from 1601. That is 1000000000 s plus 8 hours plus the 11644473600 s from 1601 to
        // 1970, times 10000000.
        EXPECT_EQ(data.Files[0].FileTime, (1000000000ull + 8 * 3600 + 11644473600ull) * 10000000ull);
        EXPECT_EQ(data.Files[1].Flags, ffReadme);
        EXPECT_EQ(data.Files[2].VersionFlags, vfHasVersion);
        EXPECT_EQ(data.Files[2].VersionMS, 0x00010002u);
        EXPECT_EQ(data.Files[2].VersionLS, 0x00030004u);
        std::vector<TBytes> installed = Installed();
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(data.Files[i].Size, static_cast<int32_t>(installed[i].size())) << i;
            // The Adler-32 starts from 1, the checksum's usual initial value.
            EXPECT_EQ(data.Files[i].Checksum, Adler32(1, installed[i].data(), installed[i].size())) << i;
        }
    }

    TTempDir Dir;
    TBytes Big;
    std::string Description;
};

class MkSetupTest : public ::testing::Test {
protected:
    // Sets TZ to CST-8, the POSIX form of UTC+8, and calls tzset so the C library uses it. The old
    // value is kept to put back afterwards.
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        SavedTz = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    // Restores TZ, or removes it if it was unset, and calls tzset again so later tests see the
    // machine's own zone.
    void TearDown() override
    {
        if (SavedTz)
            setenv("TZ", SavedTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> SavedTz;
};

// Reads SETUP.1 to SETUP.count into slices[0] to slices[count - 1], the numbering TSpanningSource
// expects.
std::vector<TBytes> ReadSlices(const TTempDir& out, size_t count)
{
    std::vector<TBytes> slices;
    for (size_t n = 1; n <= count; ++n)
        slices.push_back(ReadFileBytes(out.Path("SETUP." + std::to_string(n))));
    return slices;
}

TEST_F(MkSetupTest, SliceFilesWithAFileSpanningSlices)
{
    TSamplePackage package;
    TTempDir out;
    // With --max-slice 4096, the stream of big.bin cannot fit in one slice file.
    TRunResult run = RunMkSetup(package.Args({"--out-dir", out.Root.string(), "--max-slice", "4096"}));
    ASSERT_EQ(run.Code, 0) << run.Err;

    std::vector<std::string> names = out.List();
    ASSERT_GE(names.size(), 6u) << "20000 varied bytes need at least five slices of 4096";
    // Every name from SETUP.0 to SETUP.(size - 1) must be in the listing, so the folder holds
    // exactly one numbered set with no gaps and nothing else.
    for (size_t n = 0; n < names.size(); ++n)
        EXPECT_NE(std::find(names.begin(), names.end(), "SETUP." + std::to_string(n)), names.end()) << n;

    TStdDataFile setup0(out.Path("SETUP.0"));
    // SETUP.0 holds the setup data, and slices start at SETUP.1.
    TSetupData data = ReadSetupData(setup0);
    package.CheckData(data);
    std::vector<TBytes> slices = ReadSlices(out, names.size() - 1);
    for (const TBytes& slice : slices) {
        uint32_t size = 0;
        // Each slice's head states its own length, and no slice passes the limit.
        ASSERT_TRUE(DecodeSliceHead(slice.data(), size));
        EXPECT_EQ(size, slice.size());
        EXPECT_LE(size, 4096u);
    }
    // big.bin is the first file, so its stream starts in slice 1 right after the 12-byte head.
    EXPECT_EQ(data.FileLocations[0].FirstSlice, 1);
    EXPECT_EQ(data.FileLocations[0].StartOffset, 12);
    // Each slice holds at most 4096 - 12 = 4084 bytes of stream, so four slices hold 16336, fewer
    // than big.bin's stream of about 20000. It must end in slice 5 or later.
    EXPECT_GE(data.FileLocations[0].LastSlice, 5);
    std::vector<TBytes> installed = package.Installed();
    for (size_t i = 0; i < data.Files.size(); ++i)
        EXPECT_EQ(Extract(slices, data.Files[i], data.FileLocations[i]), installed[i]) << i;
}

TBytes FakeLoaderImage()
{
    // A 1000-byte loader image: MZ, filler up to offset 300, the unfilled loader offset table,
    // then 0xCC filler up to 1000. The tests decode the filled record at 308.
    auto table = UnfilledLoaderTableImage();
    TBytes image = {'M', 'Z'};
    image.resize(300, 0x90);
    image.insert(image.end(), table.begin(), table.end());
    image.resize(1000, 0xCC);
    return image;
}

// Builds one installer file: the loader image with its table filled, the engine's stream from
// offset 1000, the setup data at DataOffset, and the file data as one slice from FileDataOffset to
// the end.
TEST_F(MkSetupTest, OneInstallerFromLoaderImageAndEngine)
{
    TSamplePackage package;
    TBytes image = FakeLoaderImage();
    TBytes engine = EngineProgram(50000);
    // The loader and engine are given as files, like any other input.
    std::string loader = package.Dir.Write("vessix.exe", image);
    std::string engineFile = package.Dir.Write("setup.exe", engine);
    std::string installer = package.Dir.Path("Lexigage.exe");
    TRunResult run = RunMkSetup(package.Args({"--loader", loader, "--engine", engineFile, "--out", installer}));
    ASSERT_EQ(run.Code, 0) << run.Err;

    TBytes bytes = ReadFileBytes(installer);
    TLoaderOffsetTable table;
    // The table is written in place inside the copied loader image, where the image held it
    // unfilled.
    ASSERT_TRUE(DecodeRecord(bytes.data() + 308, table));
    EXPECT_EQ(table.TotalSize, static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(table.EngineOffset, 1000);
    EXPECT_EQ(table.EngineSize, static_cast<int32_t>(engine.size()));
    EXPECT_EQ(table.EngineChecksum, Adler32(1, engine.data(), engine.size()));
    // The setup data follows straight after the engine's stored stream.
    EXPECT_EQ(table.DataOffset, table.EngineOffset + table.EngineStoredSize);
    // Apart from its table the loader image is unchanged.
    TBytes imageAfter(bytes.begin(), bytes.begin() + 1000);
    // Putting back the image's own 40 bytes at 308 leaves the filled table out of the comparison.
    std::copy_n(image.begin() + 308, 40, imageAfter.begin() + 308);
    EXPECT_EQ(imageAfter, image);

    TMemoryDataFile file(bytes);
    file.Seek(table.EngineOffset);
    TFileSource engineSource(file);
    std::string engineOut;
    TMemorySink engineSink(engineOut, table.EngineSize);
    // The engine is inflated from EngineOffset for EngineStoredSize bytes and must give the engine
    // file unchanged.
    TInflateResult inflated = InflateToSink(engineSource, table.EngineStoredSize, engineSink);
    EXPECT_TRUE(inflated.Ok);
    EXPECT_EQ(inflated.Checksum, table.EngineChecksum);
    EXPECT_EQ(TBytes(engineOut.begin(), engineOut.end()), engine);

    file.Seek(table.DataOffset);
    TSetupData data = ReadSetupData(file);
    package.CheckData(data);
    // In a single installer the file data is one slice running from FileDataOffset to the end of
    // the file, and its head must give that length.
    std::vector<TBytes> slices = {TBytes(bytes.begin() + table.FileDataOffset, bytes.end())};
    uint32_t sliceSize = 0;
    ASSERT_TRUE(DecodeSliceHead(slices[0].data(), sliceSize));
    EXPECT_EQ(sliceSize, slices[0].size());
    std::vector<TBytes> installed = package.Installed();
    for (size_t i = 0; i < data.Files.size(); ++i) {
        // With no slice limit, every file lies wholly in slice 1.
        EXPECT_EQ(data.FileLocations[i].FirstSlice, 1);
        EXPECT_EQ(data.FileLocations[i].LastSlice, 1);
        EXPECT_EQ(Extract(slices, data.Files[i], data.FileLocations[i]), installed[i]) << i;
    }
}

TEST_F(MkSetupTest, ZopfliStreamsAreSmallerAndReadTheSame)
{
    TTempDir dir;
    // A 3000-byte run of 'x' compresses well, which leaves room for --zopfli to make a smaller
    // stream.
    std::string big = std::string(3000, 'x') + "tail";
    dir.Write("big.bin", big);
    std::string description = dir.Write("desc.json", R"({"Header": {"Title": "Z"}, "Files": [{"Source": "big.bin"}]})");
    TTempDir zlibOut, zopfliOut;
    ASSERT_EQ(RunMkSetup({description, "--out-dir", zlibOut.Root.string()}).Code, 0);
    TRunResult run = RunMkSetup({description, "--out-dir", zopfliOut.Root.string(), "--zopfli"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // The Zopfli stream must be smaller than the zlib one, yet it still inflates to the same bytes
    // below.
    EXPECT_LT(ReadFileBytes(zopfliOut.Path("SETUP.1")).size(), ReadFileBytes(zlibOut.Path("SETUP.1")).size());
    TStdDataFile setup0(zopfliOut.Path("SETUP.0"));
    TSetupData data = ReadSetupData(setup0);
    EXPECT_EQ(data.Header.Title, "Z");
    std::vector<TBytes> slices = ReadSlices(zopfliOut, 1);
    EXPECT_EQ(Extract(slices, data.Files[0], data.FileLocations[0]), TBytes(big.begin(), big.end()));
}

TEST_F(MkSetupTest, ProductPackageAsShipped)
{
    TTempDir dist;
    // Short text files under the source names the product description expects in $(dist); their
    // contents are never checked.
    for (const char* name : {"REMOVE32.EXE", "uninst.exe", "lexmeter.exe", "Lexmeter.dll", "Kestrum.dat"})
        dist.Write(name, std::string("stand-in for ") + name);
    std::string loader = dist.Write("vessix.exe", FakeLoaderImage());
    std::string engine = dist.Write("setup.exe", Fixture("program64.exe"));
    std::string installer = dist.Path("Lexigage.exe");
    // The product description from LEX_PACKAGE_DIR, with $(dist) set to the temporary folder,
    // built into one installer.
    TRunResult run = RunMkSetup({std::string(LEX_PACKAGE_DIR) + "/lexigage.json", "--set", "dist=" + dist.Root.string(),
                                 "--loader", loader, "--engine", engine, "--out", installer});
    ASSERT_EQ(run.Code, 0) << run.Err;

    TBytes bytes = ReadFileBytes(installer);
    TLoaderOffsetTable table;
    ASSERT_TRUE(DecodeRecord(bytes.data() + 308, table));
    TMemoryDataFile file(bytes);
    file.Seek(table.DataOffset);
    TSetupData data = ReadSetupData(file);
    const TInstallHeader& h = data.Header;
    EXPECT_EQ(h.Title, "Lexigage V1.02");
    EXPECT_EQ(h.TitleWithVersion, "1.02\xB0\xE6");
    EXPECT_NE(h.NoticeLine.find("Zelkor"), std::string::npos);
    EXPECT_EQ(h.DefaultDir, "Kestrum\\Lexmeter");
    EXPECT_EQ(h.DefaultGroup, "Kestrum\\Lexmeter");
    EXPECT_EQ(h.UninstallIconTitle, "");
    // Seven files and three icons as the description lists them, with nothing else but one folder
    // and two deletions.
    EXPECT_EQ(h.FileCount, 7);
    EXPECT_EQ(h.IconCount, 3);
    // The leaderboard's folder in the application data every user shares,
    // which the setup makes where the system has one; the leaderboard goes
    // with the program from there, or from beside it where there is none.
    ASSERT_EQ(h.DirCount, 1);
    EXPECT_EQ(data.Dirs.at(0).DirName, "{commonappdata}\\Kestrum\\Lexmeter");
    EXPECT_EQ(data.Dirs.at(0).Flags, 0);
    ASSERT_EQ(h.DeleteCount, 2);
    EXPECT_EQ(data.DeleteEntries.at(0).DeletePath, "{app}\\phb.txt");
    EXPECT_EQ(data.DeleteEntries.at(1).DeletePath, "{commonappdata}\\Kestrum\\Lexmeter\\phb.txt");
    for (int32_t other : {h.IniCount, h.RegCount, h.RunCount, h.LicenseTextSize, h.BeforeTextSize, h.AfterTextSize})
        EXPECT_EQ(other, 0);
    EXPECT_EQ(h.MinWinMajor, 4);
    EXPECT_EQ(h.MinWinMinor, 0);
    EXPECT_EQ(h.MinNTMajor, 3);
    EXPECT_EQ(h.MinNTMinor, 51);
    EXPECT_EQ(h.BackgroundColor, 0x00FF0000u);
    EXPECT_EQ(h.Options, 0x0506);

    struct TExpectedFile {
        const char* DestName;
        TCopyMode CopyMode;
        uint8_t Flags;
        uint8_t VersionFlags;
        uint32_t VersionMS;
        uint32_t VersionLS;
    };
    // The versions are those of the programs' own version resources.
    const TExpectedFile files[] = {
        {"{win}\\REMOVE32.EXE", cmKeepNewerSilently, ffNoUninstall, vfHasVersion, 0x00010002, 0},
        {"", cmNormal, ffUninstallerProgram, 0, 0, 0},
        {"{app}\\lexmeter.exe", cmNormal, 0, vfHasVersion, 0x00010000, 0x00020000},
        {"{sys}\\Lexmeter.dll", cmNormal, 0, 0, 0, 0},
        {"{app}\\kestrum.dat", cmNormal, 0, 0, 0, 0},
        {"{app}\\Readme.txt", cmNormal, 0, 0, 0, 0},
        {"{app}\\License.txt", cmNormal, 0, 0, 0, 0},
    };
    ASSERT_EQ(data.Files.size(), 7u);
    // File streams follow one another in slice 1 from offset 12, right after the head. Each next
    // stream starts FileDataMarkerSize plus the previous StoredSize further on.
    int32_t nextOffset = 12;
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(data.Files[i].DestName, files[i].DestName);
        EXPECT_EQ(data.Files[i].CopyMode, files[i].CopyMode);
        EXPECT_EQ(data.Files[i].Flags, files[i].Flags);
        EXPECT_EQ(data.Files[i].VersionFlags, files[i].VersionFlags);
        EXPECT_EQ(data.Files[i].VersionMS, files[i].VersionMS);
        EXPECT_EQ(data.Files[i].VersionLS, files[i].VersionLS);
        // All in slice 1 of the installer, one after another.
        EXPECT_EQ(data.FileLocations[i], (TFileLocation{1, 1, nextOffset}));
        nextOffset += static_cast<int32_t>(FileDataMarkerSize) + data.Files[i].StoredSize;
    }
    // The third icon name is stored as code page 936 bytes.
    const char* const icons[][2] = {{"{group}\\Lexigage", "{app}\\lexmeter.exe"},
                                    {"{group}\\Readme", "{app}\\Readme.txt"},
                                    {"{group}\\\xB0\xE6\xC8\xA8\xC9\xF9\xC3\xF7", "{app}\\License.txt"}}; // 版权声明
    ASSERT_EQ(data.Icons.size(), 3u);
    // Every icon has no parameters or icon file, index 0, and {app} as its working folder.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(data.Icons[i], (TIconRecord{icons[i][0], icons[i][1], "", "{app}", "", 0})) << i;
    std::vector<TBytes> slices = {TBytes(bytes.begin() + table.FileDataOffset, bytes.end())};
    // File 6 is the licence, and its installed text must be code page 936 with CRLF line ends.
    TBytes license = Extract(slices, data.Files[6], data.FileLocations[6]);
    std::string licenseText(license.begin(), license.end());
    EXPECT_NE(licenseText.find("\xB0\xE6\xC8\xA8\xCB\xF9\xD3\xD0"), std::string::npos); // 版权所有
    EXPECT_NE(licenseText.find("\r\n"), std::string::npos);
}

// FILEVERSION a,b,c,d of a resource script, as the package states versions.
std::string FileVersionOfScript(const std::string& path)
{
    // Scans whitespace-separated words and takes the one after FILEVERSION, with commas turned
    // into dots, so 1,0,2,0 gives 1.0.2.0. With no FILEVERSION the returned text names the path,
    // so a failing comparison shows it.
    TBytes bytes = ReadFileBytes(path);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    for (std::string word; in >> word;) {
        if (word == "FILEVERSION") {
            std::string numbers;
            in >> numbers;
            std::replace(numbers.begin(), numbers.end(), ',', '.');
            return numbers;
        }
    }
    return "none in " + path;
}

// Every reinstallation compares these: a stated version below the file's
// own would have each of them ask whether to keep the "newer" file.
TEST(PackageDescriptionTest, TheTestProgramsStatedVersionIsThatOfItsResource)
{
    // $(dist) is given only so that the source paths resolve.
    TPackageDescription package = LoadDescription(std::string(LEX_PACKAGE_DIR) + "/lexigage.json", {{"dist", "/dist"}});
    ASSERT_EQ(package.Data.Files.at(2).DestName, "{app}\\lexmeter.exe");
    ASSERT_TRUE(package.FileSources[2].Version);
    const TFileVersion& stated = *package.FileSources[2].Version;
    // MS and LS each hold two 16-bit parts, the high part first: MS 0x00010000 and LS 0x00020000
    // give 1.0.2.0.
    std::string text = std::to_string(stated.MS >> 16) + "." + std::to_string(stated.MS & 0xFFFF) + "." +
                       std::to_string(stated.LS >> 16) + "." + std::to_string(stated.LS & 0xFFFF);
    EXPECT_EQ(text, FileVersionOfScript(LEXMETER_RC));
}

// A description that must be refused, and a part of the message that must follow "mksetup: ".
struct TBadCase {
    const char* Name;
    std::string Description;
    std::string Message;
};

std::string WithFile(const std::string& fileFields)
{
    // A description with one file from src/a.bin plus the given extra fields.
    return R"({"Files": [{"Source": "src/a.bin", )" + fileFields + "}]}";
}

TEST_F(MkSetupTest, BadDescriptionsAreRefusedNamingTheFieldAndNothingIsWritten)
{
    TTempDir dir;
    dir.Write("src/a.bin", "contents");
    dir.Write("src/lib.dll", Fixture("plain32.dll"));
    dir.Write("src/versioned.dll", Fixture("versioned32.dll"));
    std::filesystem::create_directories(dir.Path("src/folder"));
    std::filesystem::path huge = dir.Path("src/huge.bin");
    // 2147483648 bytes is one more than INT32_MAX, the largest size the format's signed 32-bit
    // fields hold.
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, 2147483648ull); // sparse: costs no disk
    std::string chinese32;
    // 32 characters of two bytes each give 64 bytes, one more than the field's 63.
    for (int i = 0; i < 32; ++i)
        chinese32 += u8"版"; // two bytes each in code page 936

    // Messages name the field by its path, with indices for records and list items. Some expect
    // only a prefix, for example where the system's error text follows the path.
    const TBadCase cases[] = {
        {"text longer than its field", R"({"Header": {"Title": ")" + std::string(64, 'T') + R"("}})",
         "Header.Title: text of 64 bytes is longer than the field's 63"},
        {"length counted in the ANSI code page", WithFile(R"("DestName": ")" + chinese32 + R"(")"),
         "Files[0].DestName: text of 64 bytes is longer than the field's 63"},
        {"zero-terminated field",
         R"({"RegEntries": [{"RootKey": "HKEY_USERS", "SubKey": ")" + std::string(129, 'k') + R"("}]})",
         "RegEntries[0].SubKey: text of 129 bytes is longer than the field's 128"},
        {"binary value over 252 bytes",
         R"({"RegEntries": [{"RootKey": "HKEY_USERS", "SubKey": "K", "ValueType": "REG_BINARY", "ValueData": ")" +
             std::string(253 * 2, 'a') + R"("}]})",
         "RegEntries[0].ValueData: binary value of 253 bytes is longer than 252"},
        {"missing source file", R"({"Files": [{"Source": "src/missing.exe"}]})",
         "Files[0].Source: " + dir.Path("src/missing.exe") + ": No such file or directory"},
        {"missing text file", R"({"LicenseText": "nowhere.txt"})", "LicenseText: " + dir.Path("nowhere.txt") + ": "},
        {"source that is a folder", R"({"Files": [{"Source": "src/folder"}]})",
         "Files[0].Source: " + dir.Path("src/folder") + " is a folder, not a file"},
        // Reading fails where the file's bytes should be.
        {"source that cannot be read", R"({"Files": [{"Source": "/proc/self/mem"}]})",
         "Files[0].Source: Cannot read /proc/self/mem: Input/output error"},
        // Its size is 0 but it yields bytes.
        {"source that is not what its size says", R"({"Files": [{"Source": "/proc/self/status"}]})",
         "Files[0].Source: /proc/self/status changed while it was read"},
        {"zero byte in a counted text", WithFile(R"("DestName": "a\u0000b")"),
         "Files[0].DestName: text contains a zero byte"},
        {"zero byte in a zero-terminated text",
         R"({"RegEntries": [{"RootKey": "HKEY_USERS", "SubKey": "K", "ValueName": "a\u0000b"}]})",
         "RegEntries[0].ValueName: text contains a zero byte"},
        {"copy mode given as a number", WithFile(R"("CopyMode": 7)"), "Files[0].CopyMode: must be a name"},
        {"value type given as a number",
         R"({"RegEntries": [{"RootKey": "HKEY_USERS", "SubKey": "K", "ValueType": 9}]})",
         "RegEntries[0].ValueType: must be a name"},
        {"registry key without a subkey", R"({"RegEntries": [{"RootKey": "HKEY_LOCAL_MACHINE"}]})",
         "RegEntries[0].SubKey: must name a key below the root"},
        {"registry key with an empty subkey",
         R"({"RegEntries": [{"RootKey": "HKEY_CURRENT_USER", "SubKey": "", "Flags": ["rfRemoveKeyAtUninstall"]}]})",
         "RegEntries[0].SubKey: must name a key below the root"},
        {"key tree removed at a root's direct subkey",
         R"({"RegEntries": [{"RootKey": "HKEY_LOCAL_MACHINE", "SubKey": "Software", "Flags": ["rfRemoveKeyAtUninstall"]}]})",
         "RegEntries[0].SubKey: removed with rfRemoveKeyAtUninstall must lie below a key of the root"},
        {"destination leading out of its folder", WithFile(R"("DestName": "{app}\\..\\..\\Windows\\a.dll")"),
         "Files[0].DestName: must not have \"..\" parts"},
        {"program to run without a full path", R"({"RunEntries": [{"RunFile": "setup2.exe"}]})",
         "RunEntries[0].RunFile: must be a full path"},
        {"program to run on the system drive's current folder", R"({"RunEntries": [{"RunFile": "{sd}x.exe"}]})",
         "RunEntries[0].RunFile: must be a full path"},
        {"root key given as a handle value", R"({"RegEntries": [{"RootKey": 2147483650, "SubKey": "K"}]})",
         "RegEntries[0].RootKey: must be a name"},
        {"root key that is not a predefined key",
         R"({"RegEntries": [{"RootKey": "HKEY_PERFORMANCE_DATA", "SubKey": "K"}]})",
         "RegEntries[0].RootKey: unknown name"},
        {"stated version contradicting the file's own",
         R"({"Files": [{"Source": "src/versioned.dll", "VersionFlags": ["vfHasVersion"], "Version": "1.2.3.5"}]})",
         "Files[0].Version: 1.2.3.5 contradicts the version resource of " + dir.Path("src/versioned.dll") +
             " (1.2.3.4)"},
        {"key given twice", R"({"Header": {"Title": "A"}, "Header": {"Title": "B"}})", "Header: is given twice"},
        {"key given twice in a record", WithFile(R"("DestName": "a", "CopyMode": "cmNormal", "DestName": "b")"),
         "Files[0].DestName: is given twice"},
        {"key given twice in a later record",
         R"({"Dirs": [{"DirName": "a"}, {"DirName": "b", "Flags": [], "DirName": "c"}]})",
         "Dirs[1].DirName: is given twice"},
        {"key given twice in a header", R"({"Header": {"MinNTVersion": [3, 51], "Options": [], "Options": []}})",
         "Header.Options: is given twice"},
        {"unknown option name", R"({"Header": {"Options": ["ioUninstall", "ioNoSuchThing"]}})",
         "Header.Options[1]: unknown name \"ioNoSuchThing\""},
        {"unknown flag name", WithFile(R"("Flags": ["dfNoUninstall"])"), "Files[0].Flags[0]: unknown name"},
        {"unknown copy mode", WithFile(R"("CopyMode": "cmSometimes")"), "Files[0].CopyMode: unknown name"},
        {"unknown root key", R"({"RegEntries": [{"RootKey": "HKLM"}]})", "RegEntries[0].RootKey: unknown name"},
        {"registry entry on the root itself", R"({"RegEntries": [{"RootKey": "HKEY_CURRENT_USER", "ValueName": "x"}]})",
         "RegEntries[0].SubKey: must name a key below the root"},
        {"misspelt field", WithFile(R"("Destname": "x")"), "Files[0].Destname: unknown field"},
        {"file too large for the format", R"({"Files": [{"Source": "src/huge.bin"}]})",
         "Files[0].Source: file " + huge.string() + " of 2147483648 bytes does not fit the format"},
        {"version wanted but none in the file",
         R"({"Files": [{"Source": "src/lib.dll", "VersionFlags": ["vfHasVersion"]}]})",
         "Files[0].Version: vfHasVersion is set but"},
        {"version given without its flag", WithFile(R"("Version": "1.0.0.0")"), "Files[0].Version: is given but"},
        {"malformed version", WithFile(R"("VersionFlags": ["vfHasVersion"], "Version": "1.0")"),
         "Files[0].Version: must be four numbers"},
        {"variable without a value", R"({"Files": [{"Source": "$(nowhere)/a.bin"}]})",
         "Files[0].Source: no value for $(nowhere)"},
        {"text outside the code page", R"({"Header": {"Title": ")" + std::string("\xF0\x9F\x98\x80") + R"("}})",
         "Header.Title: byte 0 starts no UTF-8"},
        {"minimum version out of range", R"({"Header": {"MinNTVersion": [3, 256]}})",
         "Header.MinNTVersion[1]: must be from 0 to 255"},
        {"not JSON", R"({"Header": )", "description: "},
    };
    for (const TBadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case overwrites desc.json and writes into a fresh folder, so no case sees the
        // output of the one before.
        std::string description = dir.Write("desc.json", c.Description);
        TTempDir out;
        TRunResult run = RunMkSetup({description, "--out-dir", out.Root.string()});
        EXPECT_EQ(run.Code, 1);
        // Exit code 1 marks a refused input, as opposed to the code 2 of a wrong command line.
        EXPECT_NE(run.Err.find("mksetup: " + c.Message), std::string::npos) << run.Err;
        // The empty folder shows that the refusal came before any output was written.
        EXPECT_TRUE(out.List().empty());
    }
}

TEST_F(MkSetupTest, BadLoaderImagesAreRefusedAndTheOldOutputStays)
{
    TSamplePackage package;
    TBytes twoTables = FakeLoaderImage();
    TBytes again = FakeLoaderImage();
    // Two whole images in a row give an image with two tables.
    twoTables.insert(twoTables.end(), again.begin(), again.end());
    std::string engine = FixturePath("program64.exe");
    std::string good = package.Dir.Write("good.exe", FakeLoaderImage());
    std::string built = package.Dir.Path("built.exe");
    // A complete installer built from a good image, which is then fed back as a loader; its table
    // is already filled.
    ASSERT_EQ(RunMkSetup(package.Args({"--loader", good, "--engine", engine, "--out", built})).Code, 0);

    const std::pair<std::string, std::string> cases[] = {
        {package.Dir.Write("none.exe", Varied(4000, 5)), "holds no loader offset table"},
        {package.Dir.Write("two.exe", twoTables), "holds more than one loader offset table"},
        {built, "is already a complete installer"},
    };
    // An earlier installer at the output path, which each refusal must leave as it is.
    std::string out = package.Dir.Write("out.exe", "previous installer");
    for (const auto& [image, message] : cases) {
        SCOPED_TRACE(message);
        TRunResult run = RunMkSetup(package.Args({"--loader", image, "--engine", engine, "--out", out}));
        EXPECT_EQ(run.Code, 1);
        // The message names the image path and what is wrong with it.
        EXPECT_NE(run.Err.find(image + ": " + message), std::string::npos) << run.Err;
        TBytes kept = ReadFileBytes(out);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), "previous installer");
    }
    std::vector<std::string> names = package.Dir.List();
    // No file with "mksetup" in its name may be left in the package folder after the refusals.
    EXPECT_TRUE(std::none_of(names.begin(), names.end(),
                             [](const std::string& n) { return n.find("mksetup") != std::string::npos; }));
}

TEST_F(MkSetupTest, AnEngineThatIsNoWindowsProgramIsRefusedNamingTheOption)
{
    TSamplePackage package;
    std::string loader = package.Dir.Write("vessix.exe", FakeLoaderImage());
    std::string out = package.Dir.Path("out.exe");
    std::filesystem::create_directories(package.Dir.Path("engine-folder"));
    const std::pair<std::string, std::string> cases[] = {
        {package.Dir.Write("empty.exe", ""), " is empty"},
        {package.Dir.Write("text.exe", "MZ but nothing after it"), " is not a Windows program"},
        {FixturePath("plain32.dll"), " is not a Windows program"},
        {package.Dir.Path("engine-folder"), " is a folder, not a file"},
        {package.Dir.Path("missing.exe"), ": No such file or directory"},
    };
    for (const auto& [engine, problem] : cases) {
        SCOPED_TRACE(engine);
        TRunResult run = RunMkSetup(package.Args({"--loader", loader, "--engine", engine, "--out", out}));
        EXPECT_EQ(run.Code, 1);
        // Each engine refusal names --engine, the path and the problem.
        EXPECT_NE(run.Err.find("mksetup: --engine: " + engine + problem), std::string::npos) << run.Err;
        // Nothing is written at the output path when the engine is refused.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // A folder given as --loader is refused naming --loader; a missing description is refused
    // naming "description".
    TRunResult run = RunMkSetup(package.Args(
        {"--loader", package.Dir.Path("engine-folder"), "--engine", FixturePath("program64.exe"), "--out", out}));
    EXPECT_NE(run.Err.find("mksetup: --loader: " + package.Dir.Path("engine-folder") + " is a folder"),
              std::string::npos)
        << run.Err;
    run = RunMkSetup({package.Dir.Path("nowhere.json"), "--out-dir", package.Dir.Root.string()});
    EXPECT_NE(run.Err.find("mksetup: description: " + package.Dir.Path("nowhere.json") + ": "), std::string::npos)
        << run.Err;
}

TEST_F(MkSetupTest, AStatedVersionThatAgreesWithTheFilesOwnOrStandsAloneIsTaken)
{
    TTempDir dir;
    dir.Write("versioned.dll", Fixture("versioned32.dll"));
    dir.Write("plain.dll", Fixture("plain32.dll"));
    std::string description = dir.Write("desc.json", R"({"Files": [
    {"Source": "versioned.dll", "VersionFlags": ["vfHasVersion"], "Version": "1.2.3.4"},
    {"Source": "plain.dll", "VersionFlags": ["vfHasVersion"], "Version": "5.6.7.8"}]})");
    TTempDir out;
    // --out-dir alone writes SETUP.0 and slice files into the folder.
    TRunResult run = RunMkSetup({description, "--out-dir", out.Root.string()});
    ASSERT_EQ(run.Code, 0) << run.Err;
    TStdDataFile setup0(out.Path("SETUP.0"));
    TSetupData data = ReadSetupData(setup0);
    EXPECT_EQ(data.Files[0].VersionMS, 0x00010002u);
    EXPECT_EQ(data.Files[0].VersionLS, 0x00030004u);
    EXPECT_EQ(data.Files[1].VersionMS, 0x00050006u);
    EXPECT_EQ(data.Files[1].VersionLS, 0x00070008u);
}

// Outputs: a folder that holds setup files already is left as it is, since
// new files beside old slices would be read as one set.
TEST_F(MkSetupTest, AFolderHoldingSetupFilesIsRefusedAndKeptAsItWas)
{
    TTempDir dir;
    dir.Write("a.bin", "contents");
    std::string description = dir.Write("desc.json", R"({"Files": [{"Source": "a.bin"}]})");
    const std::vector<std::string> oldSets[] = {
        // More slices than the new set has: the old SETUP.2 and SETUP.3 would stay.
        {"SETUP.0", "SETUP.1", "SETUP.2", "SETUP.3"},
        // A slice alone, in another case, as a Windows disk would show it.
        {"Setup.7"},
    };
    // Each old set goes into a fresh folder together with an unrelated file. After the refusal,
    // the listing and every old file's contents must be unchanged.
    for (const std::vector<std::string>& oldSet : oldSets) {
        SCOPED_TRACE(oldSet.front());
        TTempDir out;
        for (const std::string& name : oldSet)
            out.Write(name, "old " + name);
        // An unrelated file, which must stay as it is like the old set.
        out.Write("notes.txt", "kept");
        TRunResult run = RunMkSetup({description, "--out-dir", out.Root.string()});
        EXPECT_EQ(run.Code, 1);
        EXPECT_NE(run.Err.find("mksetup: --out-dir: " + out.Root.string() + " already holds setup files"),
                  std::string::npos)
            << run.Err;
        std::vector<std::string> expected = oldSet;
        expected.push_back("notes.txt");
        std::sort(expected.begin(), expected.end());
        // List is compared with a sorted vector, so it must give the names in sorted order.
        EXPECT_EQ(out.List(), expected);
        for (const std::string& name : oldSet) {
            TBytes kept = ReadFileBytes(out.Path(name));
            EXPECT_EQ(std::string(kept.begin(), kept.end()), "old " + name);
        }
    }
}

// Outputs are staged under names nobody can foresee: a link planted where
// a fixed temporary name would be is never written through.
TEST_F(MkSetupTest, OutputsAreNotWrittenThroughPlantedLinks)
{
    // Links to victim.txt are planted at the output path plus each of several likely temporary
    // suffixes. A successful run must leave victim.txt untouched and put a regular file, not a
    // link, at the output path.
    TSamplePackage package;
    std::string loader = package.Dir.Write("vessix.exe", FakeLoaderImage());
    std::string victim = package.Dir.Write("victim.txt", "not to be touched");
    std::string out = package.Dir.Path("out.exe");
    for (const char* suffix : {".mksetup-part", ".tmp", ".part", "~"})
        std::filesystem::create_symlink(victim, out + suffix);
    TRunResult run =
        RunMkSetup(package.Args({"--loader", loader, "--engine", FixturePath("program64.exe"), "--out", out}));
    ASSERT_EQ(run.Code, 0) << run.Err;
    TBytes kept = ReadFileBytes(victim);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "not to be touched");
    EXPECT_FALSE(std::filesystem::is_symlink(out));
    TLoaderOffsetTable table;
    // The file at the output path is a finished installer, with its table decodable at 308.
    EXPECT_TRUE(DecodeRecord(ReadFileBytes(out).data() + 308, table));
}

// The installer cannot be moved into place: the old one stays, the staging
// folder goes, and the refusal names the option.
TEST_F(MkSetupTest, AnOutputThatCannotBePlacedLeavesNothingBehind)
{
    TSamplePackage package;
    std::string loader = package.Dir.Write("vessix.exe", FakeLoaderImage());
    std::string out = package.Dir.Path("taken");
    package.Dir.Write("taken/inside.txt", "a folder where the installer should go");
    // The output path names a folder that holds a file, so the finished installer cannot be moved
    // there. The listing taken here must match the one after the run.
    std::vector<std::string> before = package.Dir.List();
    TRunResult run =
        RunMkSetup(package.Args({"--loader", loader, "--engine", FixturePath("program64.exe"), "--out", out}));
    EXPECT_EQ(run.Code, 1);
    EXPECT_NE(run.Err.find("mksetup: --out: cannot move the installer to " + out), std::string::npos) << run.Err;
    // An unchanged listing shows that no staged file or staging folder is left beside the output.
    EXPECT_EQ(package.Dir.List(), before);
    EXPECT_TRUE(std::filesystem::exists(out + "/inside.txt"));

    // --out-dir naming a folder that does not exist is refused, naming the option and the path.
    run = RunMkSetup(package.Args({"--out-dir", package.Dir.Path("no-such-folder")}));
    EXPECT_EQ(run.Code, 1);
    EXPECT_NE(run.Err.find("mksetup: --out-dir: " + package.Dir.Path("no-such-folder")), std::string::npos) << run.Err;
}

TEST_F(MkSetupTest, WrongCommandLinesShowTheUsage)
{
    // Each of these is refused with the usage and exit code 2. The cases are: no arguments, no
    // output option, both kinds of output, a loader without an engine, two slice sizes the tool
    // refuses, --max-slice with a single installer, --set without "=", an unknown option, and
    // --out-dir with no value.
    const std::vector<std::string> cases[] = {
        {},
        {"d.json"},
        {"d.json", "--out-dir", "x", "--out", "y", "--loader", "l", "--engine", "e"},
        {"d.json", "--out", "y", "--loader", "l"},
        {"d.json", "--out-dir", "x", "--max-slice", "16"},
        {"d.json", "--out-dir", "x", "--max-slice", "4k"},
        {"d.json", "--out", "y", "--loader", "l", "--engine", "e", "--max-slice", "4096"},
        {"d.json", "--out-dir", "x", "--set", "novalue"},
        {"d.json", "--out-dir", "x", "--fast"},
        {"d.json", "--out-dir"},
    };
    for (const auto& args : cases) {
        TRunResult run = RunMkSetup(args);
        // Code 2 sets a wrong command line apart from a refused input, which exits with 1.
        EXPECT_EQ(run.Code, 2) << ::testing::PrintToString(args);
        EXPECT_NE(run.Err.find("usage: mksetup"), std::string::npos);
    }
}

} // namespace
