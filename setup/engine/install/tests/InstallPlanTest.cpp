/*
 * Tests how MakeInstallPlan turns the setup state and the wizard's choices into a plan: expanded
 * folders, files, icons, INI and registry entries with their uninstall log records, the uninstall
 * entry and the delete entries. Expansions are held in TExpanded values whose failure is raised
 * only when Get is called, so a plan can be made even with paths that cannot be expanded.
 * Parameterized suites check the phase list InstallPhases derives from a plan and the undo records
 * LogFilePlacement writes for each kind of file placement.
 */
#include "InstallPlan.h"

#include <gtest/gtest.h>

#include "Error.h"
#include "Msgs.h"
#include "RollbackRecords.h"
#include "UninstallEntry.h"

namespace {

// A state with uninstalling enabled and every folder from which the expected paths below are
// built; tests clear single folders to make an expansion fail.
TSetupState State()
{
    TSetupState state;
    state.Header.Title = "Lexigage";
    state.Header.TitleWithVersion = "Lexigage 1.02";
    state.Header.Options = ioUninstall;
    state.WinDir = "C:\\WINDOWS";
    state.SysDir = "C:\\WINDOWS\\SYSTEM";
    state.PreferredShellFolders = {"C:\\A\\Desktop", "C:\\A\\Start", "C:\\A\\Programs", "C:\\A\\Startup", "C:\\S"};
    state.CommonAppDataDir = "C:\\ProgramData";
    state.GroupWanted = true;
    state.IsAdmin = true;
    return state;
}

TWizardResults Results()
{
    TWizardResults results;
    results.AppDir = "C:\\Kestrum\\Lexmeter";
    results.GroupName = "Kestrum\\Lexmeter";
    return results;
}

// The stored size of 10 is what TotalUnits counts: three such files give 30.
TFileRecord File(std::string dest, uint8_t flags = 0, int32_t stored = 10)
{
    TFileRecord file;
    file.DestName = std::move(dest);
    file.Flags = flags;
    file.StoredSize = stored;
    return file;
}

void AddFile(TSetupState& state, const TFileRecord& file)
{
    state.Files.push_back(file);
    // Each file's location starts at 100 times its index, so a test can tell which location went
    // with which record.
    state.FileLocations.push_back({0, 0, static_cast<int32_t>(state.FileLocations.size() * 100)});
}

// The text of the EError raised by Get, or an empty string when Get succeeds.
std::string ExpansionError(const TExpanded& text)
{
    try {
        text.Get();
    } catch (const EError& error) {
        return error.what();
    }
    return "";
}

// Failed is known as soon as the value is made, but the error is raised only by Get. SetPlain
// replaces the value with literal text, which is neither expanded nor failed.
TEST(ExpandedTextTest, ExpandsOnceAndRaisesAFailedExpansionOnlyWhenUsed)
{
    TConstantValues values;
    values.AppDir = "C:\\App";
    const TExpanded app("{app}\\a.txt", values);
    EXPECT_FALSE(app.Failed());
    EXPECT_EQ(app.Get(), "C:\\App\\a.txt");

    // No programs folder: {group} cannot be expanded.
    const TExpanded group("{group}\\Readme", values);
    EXPECT_TRUE(group.Failed());
    EXPECT_EQ(ExpansionError(group), Msgs::InternalErrorC100);

    TExpanded plain = group;
    plain.SetPlain("{app}");
    EXPECT_FALSE(plain.Failed());
    EXPECT_EQ(plain.Get(), "{app}");
}

// The application folder comes first, with flags 0 and not from a record. Record flags keep only
// dfNoUninstall and dfDeleteAfterInstall, so the 4 is dropped. The {commonappdata} folder is left
// out because CommonAppDataDir is empty.
TEST(InstallPlanTest, FoldersComeAfterTheApplicationFolderWithoutTheAbsentDataFolder)
{
    TSetupState state = State();
    state.CommonAppDataDir.clear();
    state.Dirs = {{"{app}\\Data", dfNoUninstall | dfDeleteAfterInstall | 4},
                  {"{commonappdata}\\Kestrum", 0},
                  {"{win}\\Kestrum", 0}};
    const TInstallPlan plan = MakeInstallPlan(state, Results());
    ASSERT_EQ(plan.Dirs.size(), 3u);
    EXPECT_EQ(plan.Dirs[0].Path.Get(), "C:\\Kestrum\\Lexmeter");
    EXPECT_EQ(plan.Dirs[0].Flags, 0);
    EXPECT_FALSE(plan.Dirs[0].FromRecord);
    EXPECT_EQ(plan.Dirs[1].Path.Get(), "C:\\Kestrum\\Lexmeter\\Data");
    EXPECT_EQ(plan.Dirs[1].Flags, dfNoUninstall | dfDeleteAfterInstall);
    EXPECT_TRUE(plan.Dirs[1].FromRecord);
    EXPECT_EQ(plan.Dirs[2].Path.Get(), "C:\\WINDOWS\\Kestrum");
}

// The uninstaller program's destination stays empty while its record and its location (offset 100)
// are kept. The {group} file fails only on Get, because the programs folder is cleared.
// FilesBeforeEntry is 2 here, with the uninstaller program second.
TEST(InstallPlanTest, FilesKeepTheirRecordsAndTheUninstallerProgramIsNamedLater)
{
    TSetupState state = State();
    AddFile(state, File("{app}\\lexmeter.exe"));
    AddFile(state, File("{app}\\UNINST0", ffUninstallerProgram));
    AddFile(state, File("{group}\\x.txt"));
    state.PreferredShellFolders[ProgramsFolderIndex].clear();
    const TInstallPlan plan = MakeInstallPlan(state, Results());
    ASSERT_EQ(plan.Files.size(), 3u);
    EXPECT_EQ(plan.Files[0].Destination.Get(), "C:\\Kestrum\\Lexmeter\\lexmeter.exe");
    EXPECT_EQ(plan.Files[1].Destination.Get(), "");
    EXPECT_EQ(plan.Files[1].Record.Flags, ffUninstallerProgram);
    EXPECT_EQ(plan.Files[1].Location.StartOffset, 100);
    EXPECT_EQ(ExpansionError(plan.Files[2].Destination), Msgs::InternalErrorC100);
    EXPECT_EQ(plan.FilesBeforeEntry, 2u);
    EXPECT_EQ(plan.TotalUnits, 30u);
}

// The plan copies the source folder, the loader file and the data offset unchanged.
TEST(InstallPlanTest, TheFileDataIsReadFromWhereSetupWasStarted)
{
    TSetupState state = State();
    state.SourceDir = "D:\\";
    state.LoaderFile = "D:\\SETUP.EXE";
    state.FileDataOffset = 41216;
    const TFileDataSource data = MakeInstallPlan(state, Results()).FileData;
    EXPECT_EQ(data.SourceDir, "D:\\");
    EXPECT_EQ(data.LoaderFile, "D:\\SETUP.EXE");
    EXPECT_EQ(data.FileDataOffset, 41216);
}

// Without ioUninstall the plan is not uninstallable. With it, and with no uninstaller program
// among the files, FilesBeforeEntry is 0.
TEST(InstallPlanTest, OnlyAnUninstallableRunHasTheEntryPoint)
{
    TSetupState state = State();
    state.Header.Options = 0;
    AddFile(state, File("{app}\\a.txt"));
    EXPECT_FALSE(MakeInstallPlan(state, Results()).Uninstallable());
    state.Header.Options = ioUninstall;
    EXPECT_EQ(MakeInstallPlan(state, Results()).FilesBeforeEntry, 0u);
}

// The link name is expanded under the programs folder. The Program Manager item keeps the raw name
// and expands the target, the working folder and the icon file. The uninstall icon runs
// REMOVE32.EXE in the Windows folder.
TEST(InstallPlanTest, IconsKeepTheirNameForProgramManagerAndExpandTheRest)
{
    TSetupState state = State();
    state.Icons = {{"{group}\\Lexigage", "{app}\\lexmeter.exe", "/x", "{app}", "{sys}\\i.ico", 2}};
    const TInstallPlan plan = MakeInstallPlan(state, Results());
    ASSERT_EQ(plan.Icons.size(), 1u);
    const TPlannedIcon& icon = plan.Icons[0];
    EXPECT_EQ(icon.LinkName.Get(), "C:\\A\\Programs\\Kestrum\\Lexmeter\\Lexigage");
    const TProgmanItem item = icon.Item();
    EXPECT_EQ(item.Name, "{group}\\Lexigage");
    EXPECT_EQ(item.Target, "C:\\Kestrum\\Lexmeter\\lexmeter.exe");
    EXPECT_EQ(item.Parameters, "/x");
    EXPECT_EQ(item.WorkingDir, "C:\\Kestrum\\Lexmeter");
    EXPECT_EQ(item.IconFile, "C:\\WINDOWS\\SYSTEM\\i.ico");
    EXPECT_EQ(item.IconIndex, 2);

    EXPECT_EQ(plan.UninstallIcon.Name, "{group}\\" + UninstallIconTitle(state.Header));
    EXPECT_EQ(plan.UninstallIcon.Target.Get(), "C:\\WINDOWS\\REMOVE32.EXE");
    EXPECT_EQ(plan.UninstallIcon.WorkingDir.Get(), "C:\\WINDOWS");
}

// The plan is still made; the failed target raises EError only when Item is built.
TEST(InstallPlanTest, AnIconWhoseTargetCannotBeExpandedRaisesWhenItsItemIsMade)
{
    TSetupState state = State();
    state.Icons = {{"Lexigage", "{userdesktop}\\a.exe", "", "", "", 0}};
    const TInstallPlan plan = MakeInstallPlan(state, Results());
    EXPECT_THROW(plan.Icons[0].Item(), EError);
}

// An INI entry with ifRemoveKeyAtUninstall logs ukIniRemoveKey with the expanded file, section and
// key and an extra of 0. A registry value with rfRemoveValueAtUninstall logs ukRegRemoveValue with
// the root key as the extra. The binary value has no flags, so it gets no log record, and its
// record keeps "{app}" as written.
TEST(InstallPlanTest, EntriesCarryTheLogRecordTheirFlagsGive)
{
    TSetupState state = State();
    TIniRecord ini;
    ini.IniFile = "{app}\\a.ini";
    ini.Section = "S";
    ini.Key = "K";
    ini.Value = "{app}";
    ini.Flags = ifRemoveKeyAtUninstall;
    TRegRecord reg;
    reg.RootKey = 0x80000002;
    reg.SubKey = "Software\\Kestrum";
    reg.ValueName = "Path";
    reg.ValueData = "{app}";
    reg.ValueType = rtString;
    reg.Flags = rfRemoveValueAtUninstall;
    TRegRecord binary = reg;
    binary.ValueType = rtBinary;
    binary.ValueData = "{app}";
    binary.Flags = 0;
    state.IniEntries = {ini};
    state.RegEntries = {reg, binary};
    const TInstallPlan plan = MakeInstallPlan(state, Results());

    ASSERT_EQ(plan.IniEntries.size(), 1u);
    EXPECT_EQ(plan.IniEntries[0].Value.Get(), "C:\\Kestrum\\Lexmeter");
    EXPECT_EQ(plan.IniEntries[0].LogRecord,
              (TLogRecordSpec{ukIniRemoveKey, {"C:\\Kestrum\\Lexmeter\\a.ini", "S", "K"}, 0}));
    ASSERT_EQ(plan.RegEntries.size(), 2u);
    EXPECT_EQ(plan.RegEntries[0].ValueData.Get(), "C:\\Kestrum\\Lexmeter");
    EXPECT_EQ(plan.RegEntries[0].LogRecord,
              (TLogRecordSpec{ukRegRemoveValue, {"Software\\Kestrum", "Path"}, reg.RootKey}));
    EXPECT_EQ(plan.RegEntries[1].Record.ValueData, "{app}");
    EXPECT_FALSE(plan.RegEntries[1].LogRecord.has_value());
}

// 2049 bytes is just over 2 KB and gives an estimated size of 3 KB. The display icon is
// lexmeter.exe here and falls back to the uninstall stub once there are no files. The
// {commonappdata} delete entry is dropped because that folder is empty.
TEST(InstallPlanTest, TheUninstallEntryAndTheDeleteEntries)
{
    TSetupState state = State();
    state.TotalFileBytes = 2049;
    AddFile(state, File("{app}\\lexmeter.exe"));
    state.CommonAppDataDir.clear();
    state.DeleteEntries = {{"{app}\\phb.txt"}, {"{commonappdata}\\Kestrum\\phb.txt"}};
    const TInstallPlan plan = MakeInstallPlan(state, Results());
    EXPECT_EQ(plan.UninstallEntry.TitleWithVersion, "Lexigage 1.02");
    EXPECT_EQ(plan.UninstallEntry.DisplayIcon.Get(), "C:\\Kestrum\\Lexmeter\\lexmeter.exe");
    EXPECT_EQ(plan.UninstallEntry.DisplayVersion, "1.02");
    EXPECT_EQ(plan.UninstallEntry.InstallLocation, "C:\\Kestrum\\Lexmeter");
    EXPECT_EQ(plan.UninstallEntry.EstimatedSizeKB, 3u);
    EXPECT_EQ(plan.UninstallEntry.StubPath, "C:\\WINDOWS\\REMOVE32.EXE");
    ASSERT_EQ(plan.DeleteEntries.size(), 1u);
    EXPECT_EQ(plan.DeleteEntries[0].Get(), "C:\\Kestrum\\Lexmeter\\phb.txt");

    state.Files.clear();
    EXPECT_EQ(MakeInstallPlan(state, Results()).UninstallEntry.DisplayIcon.Get(), "C:\\WINDOWS\\REMOVE32.EXE");
}

using P = TInstallPhase;

// One row: which parts the plan holds, and the exact phase list expected.
struct TPhaseCase {
    const char* Name;
    bool Uninstallable;
    bool Icons;
    bool Ini;
    bool Reg;
    std::vector<TInstallPhase> Phases;
};

class InstallPhasesTest : public testing::TestWithParam<TPhaseCase> {};

// An empty plan with FilesBeforeEntry set to 0 is uninstallable. As the rows show, a CancelCheck
// follows each step from Files on, even when the step itself is absent. UninstallFiles and SaveLog
// appear only in uninstallable runs.
TEST_P(InstallPhasesTest, RunsWhatThePlanHoldsAndTakesACancelAfterEveryPhaseFromTheFilesOn)
{
    const TPhaseCase& c = GetParam();
    TInstallPlan plan;
    if (c.Uninstallable)
        plan.FilesBeforeEntry = 0;
    plan.IconsWanted = c.Icons;
    if (c.Ini)
        plan.IniEntries.resize(1);
    if (c.Reg)
        plan.RegEntries.resize(1);
    EXPECT_EQ(InstallPhases(plan), c.Phases);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallPhasesTest,
    testing::Values(TPhaseCase{"Everything",
                               true,
                               true,
                               true,
                               true,
                               {P::Dirs, P::UninstallFiles, P::Files, P::CancelCheck, P::Icons, P::CancelCheck,
                                P::IniEntries, P::CancelCheck, P::RegEntries, P::CancelCheck, P::DeleteEntries,
                                P::CancelCheck, P::SaveLog, P::FinishJournal}},
                    TPhaseCase{"NothingButFiles",
                               false,
                               false,
                               false,
                               false,
                               {P::Dirs, P::Files, P::CancelCheck, P::CancelCheck, P::CancelCheck, P::CancelCheck,
                                P::DeleteEntries, P::CancelCheck, P::FinishJournal}},
                    TPhaseCase{"RegistryOnly",
                               true,
                               false,
                               false,
                               true,
                               {P::Dirs, P::UninstallFiles, P::Files, P::CancelCheck, P::CancelCheck, P::CancelCheck,
                                P::RegEntries, P::CancelCheck, P::DeleteEntries, P::CancelCheck, P::SaveLog,
                                P::FinishJournal}}),
    [](const auto& info) { return info.param.Name; });

// Only the phases with a status line of their own return text; the rest return null.
TEST(InstallPhasesTest, StatusLines)
{
    EXPECT_STREQ(PhaseStatus(P::Dirs), Msgs::StatusCreatingDirs);
    EXPECT_STREQ(PhaseStatus(P::Files), Msgs::StatusCopyingFiles);
    EXPECT_STREQ(PhaseStatus(P::Icons), Msgs::StatusCreatingIcons);
    EXPECT_STREQ(PhaseStatus(P::IniEntries), Msgs::StatusWritingIni);
    EXPECT_STREQ(PhaseStatus(P::RegEntries), Msgs::StatusWritingRegistry);
    EXPECT_STREQ(PhaseStatus(P::SaveLog), Msgs::StatusSavingUninstall);
    for (const P quiet : {P::UninstallFiles, P::DeleteEntries, P::CancelCheck, P::FinishJournal})
        EXPECT_EQ(PhaseStatus(quiet), nullptr);
}

// An undo record reduced to what the placement tests compare.
struct TRecord {
    uint8_t Kind;
    std::vector<std::string> Strings;
    uint32_t Extra;
    bool operator==(const TRecord& other) const
    {
        return Kind == other.Kind && Strings == other.Strings && Extra == other.Extra;
    }
};

// Only the first two strings of each record are taken.
std::vector<TRecord> RecordsOf(const TUndoChanges& log)
{
    std::vector<TRecord> records;
    for (const TUndoRecord& record : log.Records())
        records.push_back({record.Kind, {record.RecordString(0), record.RecordString(1)}, record.Extra});
    return records;
}

struct TPlacementCase {
    const char* Name;
    TFilePlacement Placement;
    std::vector<TRecord> Records;
};

class FilePlacementTest : public testing::TestWithParam<TPlacementCase> {};

TEST_P(FilePlacementTest, LogsWhatTakesTheFileAway)
{
    TUndoChanges log;
    LogFilePlacement(log, GetParam().Placement);
    EXPECT_EQ(RecordsOf(log), GetParam().Records);
}

const std::string Dest = "C:\\A\\f.dll";
const std::string Pending = "C:\\A\\is-1.tmp";

// As the rows trace it, a pending path takes the place of the destination, with rrPendingFile. The
// uninstaller program, and a kept file that already existed, log nothing. A new kept or shared
// file gets a rollback removal, and a counted new shared file also gets a removal at uninstall.
// ufExisted is added for a file that existed.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilePlacementTest,
    testing::Values(
        TPlacementCase{"PlainNew", {0, Dest, false, "", 0, false}, {{ukRemoveFile, {Dest, ""}, 0}}},
        TPlacementCase{"PlainExistedRegistered",
                       {ffRegisterServer, Dest, true, "", ufRegServer, false},
                       {{ukRemoveFile, {Dest, ""}, ufExisted | ufRegServer}}},
        TPlacementCase{"PlainPending", {0, Dest, false, Pending, 0, false}, {{ukRemoveFile, {Dest, Pending}, 0}}},
        TPlacementCase{"UninstallerProgram", {ffUninstallerProgram, Dest, false, "", 0, false}, {}},
        TPlacementCase{"KeptNew", {ffNoUninstall, Dest, false, "", 0, false}, {{ukRollbackRemove, {Dest, ""}, rrFile}}},
        TPlacementCase{"KeptExisted", {ffNoUninstall, Dest, true, "", 0, false}, {}},
        TPlacementCase{"KeptPending",
                       {ffNoUninstall, Dest, true, Pending, 0, false},
                       {{ukRollbackRemove, {Pending, ""}, rrPendingFile}}},
        TPlacementCase{"SharedNewCounted",
                       {ffSharedCount, Dest, false, "", 0, true},
                       {{ukRollbackRemove, {Dest, ""}, rrFile}, {ukRemoveFile, {Dest, ""}, 0}}},
        TPlacementCase{
            "SharedNewUncounted", {ffSharedCount, Dest, false, "", 0, false}, {{ukRollbackRemove, {Dest, ""}, rrFile}}},
        TPlacementCase{"SharedPendingCounted",
                       {ffSharedCount, Dest, false, Pending, 0, true},
                       {{ukRollbackRemove, {Pending, ""}, rrPendingFile}}}),
    [](const auto& info) { return info.param.Name; });

} // namespace
