// File extraction for real: setup folders and an installer that the package
// writer made, with a file whose data runs from slice 1 into slice 2.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "BoxWatchWin.h"
#include "CmnFunc2Win.h"
#include "EnvironmentSettingWin.h"
#include "FaultPlanSettingWin.h"
#include "InstFuncWin.h"
#include "Msgs.h"
#include "PathParts.h"
#include "RegisterServerWin.h"
#include "ScratchFolderWin.h"
#include "SelfRunWin.h"
#include "SetupData.h"
#include "SetupState.h"
#include "SilentAbort.h"
#include "SysErrorWin.h"

namespace {

// A host path as Wine shows it on drive Z:.
std::string WindowsPathOf(std::string hostPath)
{
    // Wine shows the host root as drive Z:, so "/a/b" becomes "Z:\a\b".
    std::replace(hostPath.begin(), hostPath.end(), '/', '\\');
    return "Z:" + hostPath;
}

// The three macro values are host paths; they are converted once, when the program starts.
const std::string SetupFolder = WindowsPathOf(LEX_EXTRACT_FOLDER);
const std::string Installer = WindowsPathOf(LEX_EXTRACT_INSTALLER);
const std::string SpanningSource = WindowsPathOf(LEX_EXTRACT_SPANNING);

std::string Bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void CopyInto(const std::string& folder, const std::string& name)
{
    // FALSE lets the copy overwrite a file of the same name.
    ASSERT_TRUE(CopyFileA((SetupFolder + "\\" + name).c_str(), (folder + "\\" + name).c_str(), FALSE)) << name;
}

// Takes the setup data of `file` at `offset` as the engine's own.
void LoadRecords(const std::string& file, int64_t offset)
{
    THandleDataFile data(file);
    data.Seek(offset);
    // Only the TSetupData part of the shared state is replaced, so Files and FileLocations used by
    // the later steps come from this file.
    static_cast<TSetupData&>(SetupState()) = ReadSetupData(data);
}

// The engine started from a setup folder whose SETUP.0 lies in `sourceDir`:
// its records, and where its file data lies.
TFileDataSource UseSetupFolder(const std::string& sourceDir)
{
    LoadRecords(SetupFolder + "\\SETUP.0", 0);
    // The empty installer path and zero offset mean the data lies in slice files of sourceDir; the
    // installer case below fills both fields instead.
    return {sourceDir, "", 0};
}

// The record of the file whose data runs from slice 1 into slice 2 in the
// setup folder.
size_t SpanningFile()
{
    const auto& files = SetupState().Files;
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i].DestName == "{app}\\spanning.dat")
            return i;
    }
    // Index 0 is returned after the failure is recorded, so that callers can still go on.
    ADD_FAILURE() << "no record of the spanning file";
    return 0;
}

// Compared whole, without printing 80 KB when they differ.
bool SameBytes(const std::string& path, const std::string& expectedPath)
{
    return Bytes(path) == Bytes(expectedPath);
}

class TTestGauge : public TCopyProgress {
public:
    // The position counts stored bytes, which is why the tests compare it with StoredSize.
    void Step(uint32_t storedBytes) override { Position_ += storedBytes; }
    uint64_t Position() const override { return Position_; }
    void SetPosition(uint64_t position) override { Position_ = position; }

    // Public so that tests can set a starting value and read the result directly.
    uint64_t Position_ = 0;
};

// Copies the data of record `index` to `destination` as the installation
// run does: the located source, opened for reading, then the copy.
void Extract(TSliceFinder& slices, size_t index, const std::string& destination, TCopyProgress& progress)
{
    const TSetupState& state = SetupState();
    // Locate picks the file that holds the record's data and the offset its data is counted from.
    const TLocatedSource located = slices.Locate(state.FileLocations[index]);
    std::unique_ptr<THandleDataFile> source = OpenSourceFile(located.Path);
    // CREATE_ALWAYS truncates any earlier output, and share mode 0 keeps the file to this handle.
    HANDLE file = CreateFileA(destination.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    try {
        CopyFileData(source, located.BaseOffset, state.Files[index], state.FileLocations[index], slices, file,
                     progress);
    } catch (...) {
        CloseHandle(file);
        throw;
    }
    CloseHandle(file);
}

uint64_t Time64(const FILETIME& time)
{
    return static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

void ExpectRecordTime(const std::string& path, uint64_t localTime)
{
    // The record holds a local time, while GetFileTime gives UTC, so the expected value is
    // converted first; both the creation time and the write time must match it.
    const FILETIME local{static_cast<DWORD>(localTime), static_cast<DWORD>(localTime >> 32)};
    FILETIME utc{};
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME created{}, accessed{}, written{};
    GetFileTime(file, &created, &accessed, &written);
    CloseHandle(file);
    EXPECT_EQ(Time64(created), Time64(utc));
    EXPECT_EQ(Time64(written), Time64(utc));
}

TEST(ExtractSlices, TheSetupFolderHasTwoSlices)
{
    UseSetupFolder(SetupFolder);
    const TFileLocation& spanning = SetupState().FileLocations[SpanningFile()];
    EXPECT_EQ(spanning.FirstSlice, 1);
    EXPECT_EQ(spanning.LastSlice, 2);
    // The folder has slices up to number 2 and no slice 3.
    EXPECT_TRUE(IsExistingFile(SetupFolder + "\\SETUP.2"));
    EXPECT_FALSE(IsExistingFile(SetupFolder + "\\SETUP.3"));
}

// Slice 2 in each place it is looked for before the disk question: beside
// slice 1, in the sibling folder DISK2 of the source folder, in the folder
// the last slice came from, or in the sibling DISK2 of that folder.
TEST(ExtractSlices, TheSecondSliceIsFoundInEachOfItsPlaces)
{
    // A null LastDiskDir makes the finder's last folder DISK1 itself; in the last row slice 2 lies
    // in "other\DISK2", a sibling of the last folder "other\disk".
    const struct {
        const char* Place;
        const char* SecondSliceIn;
        const char* LastDiskDir;
    } rows[] = {
        {"beside slice 1", "DISK1", nullptr},
        {"sibling of the source folder", "DISK2", nullptr},
        {"folder of the last slice", "last", "last"},
        {"sibling of the last slice's folder", "other\\DISK2", "other\\disk"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Place);
        TScratchFolder scratch("extract");
        const std::string disk1 = scratch.Dir("DISK1");
        // These folders are made in every row so that each row starts from the same layout.
        scratch.Dir("other");
        scratch.Dir("other\\disk");
        CopyInto(disk1, "SETUP.0");
        CopyInto(disk1, "SETUP.1");
        CopyInto(scratch.Dir(row.SecondSliceIn), "SETUP.2");
        const std::string lastDiskDir = row.LastDiskDir ? scratch.Path + "\\" + row.LastDiskDir : disk1;
        TSliceFinder slices(UseSetupFolder(disk1), lastDiskDir);

        TTestGauge gauge;
        // A nonzero start shows that the copy adds to the position: 500 plus StoredSize at the
        // end.
        gauge.Position_ = 500;
        const size_t index = SpanningFile();
        const std::string destination = scratch.Path + "\\out.dat";
        Extract(slices, index, destination, gauge);
        EXPECT_TRUE(SameBytes(destination, SpanningSource));
        EXPECT_EQ(gauge.Position_, 500u + static_cast<uint64_t>(SetupState().Files[index].StoredSize));
        ExpectRecordTime(destination, SetupState().Files[index].FileTime);
        // The remembered last folder stays the one given, even in the rows where slice 2 was found
        // elsewhere.
        EXPECT_EQ(slices.LastDiskDir(), lastDiskDir);
    }
}

TEST(ExtractSlices, EveryFileOfTheFolderComesOutWithItsRecordTime)
{
    // One finder serves every record in turn, as it would in a single run.
    TSliceFinder slices(UseSetupFolder(SetupFolder));
    TScratchFolder scratch("extract");
    for (size_t i = 0; i < SetupState().Files.size(); ++i) {
        TTestGauge gauge;
        const std::string destination = scratch.Path + "\\file" + std::to_string(i);
        Extract(slices, i, destination, gauge);
        // Only the length is checked here, against Size; the spanning file is compared byte for
        // byte elsewhere.
        EXPECT_EQ(Bytes(destination).size(), static_cast<size_t>(SetupState().Files[i].Size));
        ExpectRecordTime(destination, SetupState().Files[i].FileTime);
    }
}

// The offset table of the installer: the table whose size is the file's.
TLoaderOffsetTable InstallerTable()
{
    const std::string bytes = Bytes(Installer);
    TLoaderOffsetTable table;
    // The marker bytes can also occur elsewhere, so every occurrence is tried, searching again
    // from at + 1 after each miss, until a record fits in the file and its TotalSize equals the
    // file length.
    for (size_t at = bytes.find(reinterpret_cast<const char*>(LoaderTableMarker.data()), 0, LoaderTableMarkerSize);
         at != std::string::npos;
         at = bytes.find(reinterpret_cast<const char*>(LoaderTableMarker.data()), at + 1, LoaderTableMarkerSize)) {
        if (at + TLoaderOffsetTable::RecordSize <= bytes.size() &&
            DecodeRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + at, table) &&
            table.TotalSize == static_cast<int32_t>(bytes.size()))
            return table;
    }
    ADD_FAILURE() << "no filled offset table in " << Installer;
    return table;
}

TEST(ExtractSlices, DataInsideTheInstallerHasNoSliceHeadAndNeedsNoSliceFile)
{
    const TLoaderOffsetTable table = InstallerTable();
    // A nonzero offset makes the BaseOffset checks below meaningful.
    ASSERT_NE(table.FileDataOffset, 0);
    LoadRecords(Installer, table.DataOffset);
    TScratchFolder scratch("extract");
    const TSetupState& state = SetupState();
    // A source folder without any slice file: the disk question would come up.
    TSliceFinder slices({scratch.Path, Installer, table.FileDataOffset});
    for (size_t i = 0; i < state.Files.size(); ++i) {
        const TLocatedSource located = slices.Locate(state.FileLocations[i]);
        // Every record resolves to the installer at the same base offset, with no slice head to
        // skip.
        EXPECT_EQ(located.Path, Installer);
        EXPECT_EQ(located.BaseOffset, table.FileDataOffset);
        TTestGauge gauge;
        const std::string destination = scratch.Path + "\\file" + std::to_string(i);
        Extract(slices, i, destination, gauge);
        EXPECT_EQ(Bytes(destination).size(), static_cast<size_t>(state.Files[i].Size));
        EXPECT_EQ(gauge.Position_, static_cast<uint64_t>(state.Files[i].StoredSize));
    }
    EXPECT_TRUE(SameBytes(scratch.Path + "\\file" + std::to_string(SpanningFile()), SpanningSource));
}

void ExpectDamagedAndGaugeBack(const TFileDataSource& data, size_t index, const std::string& destination)
{
    TSliceFinder slices(data);
    TTestGauge gauge;
    // 1234 is the start; after the failure the gauge must be back at it, so no partial progress is
    // left.
    gauge.Position_ = 1234;
    try {
        Extract(slices, index, destination, gauge);
        ADD_FAILURE() << "no error";
    } catch (const ESourceDamaged& error) {
        EXPECT_STREQ(error.what(), Msgs::SourceDamaged);
    }
    EXPECT_EQ(gauge.Position_, 1234u);
}

TEST(ExtractSlices, ASliceOneByteLongerThanItsSizeIsDamaged)
{
    // Each slice is lengthened on its own, since the spanning file reads from both.
    for (const char* slice : {"SETUP.1", "SETUP.2"}) {
        SCOPED_TRACE(slice);
        TScratchFolder scratch("extract");
        for (const char* name : {"SETUP.0", "SETUP.1", "SETUP.2"})
            CopyInto(scratch.Path, name);
        const std::string longer = scratch.Path + "\\" + slice;
        // One byte, "!", is appended to the slice.
        WriteFileText(longer, FileText(longer) + "!");
        const TFileDataSource data = UseSetupFolder(scratch.Path);
        ExpectDamagedAndGaugeBack(data, SpanningFile(), scratch.Path + "\\out.dat");
    }
}

TEST(ExtractSlices, AWrongChecksumIsDamaged)
{
    const TFileDataSource data = UseSetupFolder(SetupFolder);
    TScratchFolder scratch("extract");
    const size_t index = SpanningFile();
    // Flipping the lowest bit makes the checksum wrong by exactly one bit; the change stays in the
    // shared state, and each test here reloads the records before using them.
    SetupState().Files[index].Checksum ^= 1;
    ExpectDamagedAndGaugeBack(data, index, scratch.Path + "\\out.dat");
}

// The steps that change the machine, seen by the fault hook of the test
// build: the first write of the data and the file time.
TEST(ExtractSlices, WritingAndTheFileTimeAreFaultSteps)
{
    TScratchFolder scratch("extract");
    const std::string list = scratch.Path + "\\steps.txt";
    // Three child runs: no plan, which only lists the steps; a write failure with error 112 at
    // step 1; and a time failure with error 5 at step 2.
    for (const auto& [plan, role] : {std::pair<std::optional<std::string>, std::string>{std::nullopt, "list"},
                                     {"fail:1:112", "write"},
                                     {"fail:2:5", "time"}}) {
        // The setting lives only for one child run, so each run sees just its own plan.
        const TFaultPlanSetting faults(plan, list);
        EXPECT_EQ(RunSelfAsChild("ExtractSlicesChild.*", role), 0u) << role;
    }
    UseSetupFolder(SetupFolder);
    const std::string target = SetupState().Files[SpanningFile()].DestName;
    const std::string steps = "1\tWriteFileData\t" + target + "\n2\tSetFileTime\t" + target + "\n";
    // The list holds both steps from the first run, only step 1 from the failed write, and both
    // steps again from the failed time step.
    EXPECT_EQ(FileText(list), steps + "1\tWriteFileData\t" + target + "\n" + steps);
}

TEST(ExtractSlicesChild, DISABLED_ExtractsTheSpanningFile)
{
    const std::string role = ChildRole();
    // Without a role the test is skipped, so it does nothing when run directly.
    if (role.empty())
        GTEST_SKIP() << "runs only as a child process started by its parent test";
    TSliceFinder slices(UseSetupFolder(SetupFolder));
    TScratchFolder scratch("extract");
    TTestGauge gauge;
    gauge.Position_ = 10;
    // Maps the role to the system error the plan injects; "list" expects none.
    const DWORD expectedError = role == "write" ? 112 : role == "time" ? 5 : 0;
    try {
        Extract(slices, SpanningFile(), scratch.Path + "\\out.dat", gauge);
        // This line is reached only when nothing was thrown, which is right only for the "list"
        // role.
        EXPECT_EQ(expectedError, 0u);
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.what(), SysErrorMessage(expectedError));
        // After a failed step the gauge must be back at its start of 10.
        EXPECT_EQ(gauge.Position_, 10u);
    }
}

std::string RegisterDll()
{
    // The library is looked for in the folder of the running test program.
    return ExtractFilePath(CommandParam(0)) + "engine_register_dll.dll";
}

class RegisterServerTest : public testing::Test {
protected:
    // Points the register log at the scratch folder and clears LEX_REGISTER_FAILURES for each
    // test.
    RegisterServerTest()
        : Scratch("register"), Log(Scratch.Path + "\\calls.txt"), LogSetting("LEX_REGISTER_LOG", Log),
          Failures("LEX_REGISTER_FAILURES", std::nullopt)
    {}

    size_t Calls() const
    {
        const std::string calls = FileText(Log);
        // Each call into the library adds one line to the log, so the call count is the number of
        // line breaks.
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), '\n'));
    }

    TScratchFolder Scratch;
    std::string Log;
    TEnvironmentSetting LogSetting;
    TEnvironmentSetting Failures;
};

TEST_F(RegisterServerTest, ARegisteringLibraryIsCalledOnceAndUnloaded)
{
    RegisterServer(RegisterDll());
    EXPECT_EQ(Calls(), 1u);
    // A null module handle means the library was unloaded after its call.
    EXPECT_EQ(GetModuleHandleA(RegisterDll().c_str()), nullptr);
}

TEST_F(RegisterServerTest, FailuresAskAbortRetryIgnore)
{
    const std::string click = "\r\n\r\n单击“重试”再次尝试，“忽略”强行执行，或者单击“终止”取消安装。";
    const std::string returned = "组件返回 -2147467259";
    const struct {
        const char* Case;
        std::string Library;
        const char* Failures;
        int Button;
        std::string Reason;
        size_t Calls;
        bool Aborted;
    } rows[] = {
        {"retry succeeds", RegisterDll(), "1", IDRETRY, returned, 2, false},
        {"ignore", RegisterDll(), "9", IDIGNORE, returned, 1, false},
        {"abort", RegisterDll(), "9", IDABORT, returned, 1, true},
        {"no export", SystemDir() + "\\kernel32.dll", "0", IDIGNORE, "无法找到组件输出", 0, false},
        {"no library", Scratch.Path + "\\missing.dll", "0", IDIGNORE, "载入库失败", 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Case);
        // The log is deleted so that Calls counts only this row.
        DeleteFileA(Log.c_str());
        SetEnvironmentVariableA("LEX_REGISTER_FAILURES", row.Failures);
        bool aborted = false;
        TBoxSeen seen;
        // The abort is caught inside the callback and kept as a flag, so it ends neither the
        // callback nor the test.
        ShowAndAnswer(
            [&] {
                try {
                    RegisterServer(row.Library);
                } catch (const ESilentAbort&) {
                    aborted = true;
                }
                return 0;
            },
            row.Button, seen);
        ASSERT_TRUE(seen.Found);
        // The box shows the library path, the reason in parentheses, and then the retry, ignore or
        // abort prompt.
        EXPECT_EQ(seen.Text, row.Library + "\r\n无法注册组件。 (" + row.Reason + ")" + click);
        // kernel32.dll and the missing file fail before any call, so their rows expect 0 calls and
        // their own reasons.
        EXPECT_EQ(Calls(), row.Calls);
        EXPECT_EQ(aborted, row.Aborted);
    }
}

TEST(RegisterServerChild, DISABLED_AFailedStepIsAFailedLoad)
{
    // Runs only as the child started with the role "register".
    LEX_ONLY_AS_CHILD("register");
    TBoxSeen seen;
    ShowAndAnswer(
        [] {
            RegisterServer(RegisterDll());
            return 0;
        },
        IDIGNORE, seen);
    // A failed load step must show the reason for a failed load.
    EXPECT_NE(seen.Text.find("(载入库失败)"), std::string::npos) << seen.Text;
}

TEST_F(RegisterServerTest, TheLoadIsAFaultStep)
{
    {
        // The plan is scoped to the child run, so it ends before the log is checked.
        const TFaultPlanSetting faults("fail:1:5");
        EXPECT_EQ(RunSelfAsChild("RegisterServerChild.*", "register"), 0u);
    }
    // No call reached the library, because its load was the step made to fail.
    EXPECT_EQ(Calls(), 0u);
}

} // namespace
