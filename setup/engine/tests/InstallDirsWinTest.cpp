// The directory phase on a real disk: what it makes, what it logs, and that
// a rollback through the log takes it all back.
#include "InstallDirsWin.h"

#include <gtest/gtest.h>

#include "CmnFunc2Win.h"
#include "EngineRollBackWin.h"
#include "Error.h"
#include "FolderTrustWin.h"
#include "FormatText.h"
#include "InstallPlan.h"
#include "Msgs.h"
#include "ScratchFolderWin.h"
#include "SetupState.h"

namespace {

class TTestContext : public TInstallContext {
public:
    TUndoChanges& UndoLog() override { return Log; }
    void CheckCancel() override {}
    void AdvanceGauge(uint64_t) override {}
    std::string UninstallFileName(char) const override { return ""; }
    bool UninstallRegistered() const override { return false; }
    void FileHandled(std::size_t) override {}

    TUndoChanges Log;
};

struct TLogged {
    uint8_t Kind;
    std::string First;
    uint32_t Extra;
};

void ExpectLog(const TUndoChanges& log, const std::vector<TLogged>& expected)
{
    ASSERT_EQ(log.Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.Records()[i].Kind, expected[i].Kind) << i;
        EXPECT_EQ(log.Records()[i].RecordString(0), expected[i].First) << i;
        EXPECT_EQ(log.Records()[i].Extra, expected[i].Extra) << i;
    }
}

TEST(InstallDirs, EachFolderMadeIsLoggedParentFirstAndRolledBack)
{
    TScratchFolder scratch("install-dirs");
    TTestContext context;
    const std::string a = scratch.Path + "\\a";
    CreateDirs(a + "\\b\\c\\", 0, context);
    CreateDirs(a + "\\b\\d", 4, context);
    CreateDirs(a + "\\b", 0, context);
    EXPECT_TRUE(IsDirectory(a + "\\b\\c"));
    EXPECT_TRUE(IsDirectory(a + "\\b\\d"));
    ExpectLog(context.Log, {{ukRemoveDir, a, 0},
                            {ukRemoveDir, a + "\\b", 0},
                            {ukRemoveDir, a + "\\b\\c", 0},
                            {ukRemoveDir, a + "\\b\\d", udNotify}});
    RollBack(context.Log, false);
    EXPECT_FALSE(IsDirectory(a));
}

// Folders the uninstall leaves, and folders listed for deletion after setup,
// still go on a rollback, which the uninstall never hears of.
TEST(InstallDirs, FlagsDecideWhoTakesAFolderAway)
{
    TScratchFolder scratch("install-dir-flags");
    TTestContext context;
    const std::string kept = scratch.Path + "\\kept";
    CreateDirs(kept + "\\inner", dfNoUninstall, context);
    CreateDirs(scratch.Path + "\\passing", dfDeleteAfterInstall, context);
    EXPECT_TRUE(IsDirectory(kept + "\\inner"));
    EXPECT_TRUE(IsDirectory(scratch.Path + "\\passing"));
    ExpectLog(context.Log, {{ukRollbackRemove, kept, rrFolder},
                            {ukRollbackRemove, kept + "\\inner", rrFolder},
                            {ukRollbackRemove, scratch.Path + "\\passing", rrFolder}});
    EXPECT_EQ(context.Outcome.DeleteAfterInstallDirs, std::vector<std::string>{scratch.Path + "\\passing"});

    RollBack(context.Log, false);
    EXPECT_FALSE(IsDirectory(kept));
    EXPECT_FALSE(IsDirectory(scratch.Path + "\\passing"));
}

TEST(InstallDirs, AFolderThatCannotBeMadeIsNamed)
{
    TScratchFolder scratch("install-dir-blocked");
    TTestContext context;
    const std::string blocker = scratch.File("blocker");
    try {
        CreateDirs(blocker + "\\sub", 0, context);
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), FormatText(Msgs::CannotCreateDir, {blocker}));
    }
    EXPECT_TRUE(context.Log.Empty());
}

// Under a parent that others may change (what Wine keeps of the list shows
// Everyone), the first folder made gets the rights of Program Files; the
// folders below take them from it.
TEST(InstallDirs, AFolderInAParentOthersMayChangeIsClosedToThem)
{
    TScratchFolder scratch("install-dir-rights");
    TTestContext context;
    const std::string open = scratch.Dir("open");
    ASSERT_TRUE(OpenToEveryone(open));
    ASSERT_TRUE(OthersMayChange(open.c_str()));
    CreateDirs(open + "\\Kestrum\\Lexmeter", 0, context);
    EXPECT_FALSE(OthersMayChange((open + "\\Kestrum").c_str()));
    EXPECT_FALSE(OthersMayChange((open + "\\Kestrum\\Lexmeter").c_str()));
    RollBack(context.Log, false);
    EXPECT_FALSE(IsDirectory(open + "\\Kestrum"));
}

std::vector<TPlannedDir> PlannedDirs(const std::string& appDir, const std::string& dataDir,
                                     const std::vector<TDirRecord>& records)
{
    TSetupState state;
    state.CommonAppDataDir = dataDir;
    state.Dirs = records;
    TWizardResults results;
    results.AppDir = appDir;
    return MakeInstallPlan(state, results).Dirs;
}

// The application folder comes first. A record inside the all-users data
// folder is made and logged like any other; where the system has no such
// folder, a record that names it is left out, while one that does not is
// still made.
TEST(InstallDirs, RecordsOfTheSharedDataFolder)
{
    TScratchFolder scratch("install-dir-data");
    TTestContext context;
    const std::string app = scratch.Path + "\\app";
    const std::string data = scratch.Dir("data");
    const std::vector<TDirRecord> records = {{"{commonappdata}\\Kestrum\\Lexmeter", 0}, {"{app}\\Data", 0}};
    CreatePlannedDirs(PlannedDirs(app, data, records), data, context);
    EXPECT_TRUE(IsDirectory(data + "\\Kestrum\\Lexmeter"));
    ExpectLog(context.Log, {{ukRemoveDir, app, 0},
                            {ukRemoveDir, data + "\\Kestrum", 0},
                            {ukRemoveDir, data + "\\Kestrum\\Lexmeter", 0},
                            {ukRemoveDir, app + "\\Data", 0}});
    RollBack(context.Log, false);

    TTestContext without;
    CreatePlannedDirs(PlannedDirs(app, "", records), "", without);
    ExpectLog(without.Log, {{ukRemoveDir, app, 0}, {ukRemoveDir, app + "\\Data", 0}});
    EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"app", "data"}));
    RollBack(without.Log, false);
}

// A folder whose name cannot be expanded fails where it comes, after the
// folders before it are made and logged.
TEST(InstallDirs, AFolderWhoseNameCannotBeExpandedFailsInItsTurn)
{
    TScratchFolder scratch("install-dir-unexpanded");
    TTestContext context;
    const std::string app = scratch.Path + "\\app";
    try {
        CreatePlannedDirs(PlannedDirs(app, "", {{"{group}\\Data", 0}}), "", context);
        FAIL() << "no error";
    } catch (const EError& error) {
        EXPECT_EQ(std::string(error.what()), Msgs::InternalErrorC100);
    }
    ExpectLog(context.Log, {{ukRemoveDir, app, 0}});
    RollBack(context.Log, false);
    EXPECT_FALSE(IsDirectory(app));
}

// Also in a folder with a Chinese name, whatever the system's code page (run
// under 1252 too).
TEST(InstallDirs, UninstallFilesTakeTheFirstFreeNumber)
{
    for (const char* folderName : {"install-uninst", "词汇量测试"}) {
        SCOPED_TRACE(folderName);
        TScratchFolder scratch(folderName);
        TTestContext context;
        const TUninstallFilePattern first = ChooseUninstallFiles(scratch.Path, context);
        EXPECT_EQ(first.Name('0'), scratch.Path + "\\UNINST0.000");
        EXPECT_EQ(FileText(first.Name('0')), "");
        ExpectLog(context.Log, {{ukRemoveFile, first.Name('0'), 0}});
        EXPECT_EQ(context.Log.Records()[0].RecordString(1), "");

        // UNINST0.000 and UNINST1.000 taken, and a lone UNINST1.001.
        scratch.File("UNINST1.000");
        scratch.File("UNINST1.001");
        const TUninstallFilePattern next = ChooseUninstallFiles(scratch.Path, context);
        EXPECT_EQ(next.Name('1'), scratch.Path + "\\UNINST1.002");
        EXPECT_EQ(FileText(next.Name('0')), "");

        RollBack(context.Log, false);
        EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"UNINST1.000", "UNINST1.001"}));
    }
}

} // namespace
