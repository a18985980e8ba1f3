/*
 * Checks the one-line text written for each undo record. The text is the kind's name, then the
 * record's strings joined by " | ", with registry paths prefixed by their root's name. Records are
 * built with TUndoChanges::Add and read back with Only. The last test wraps a counting checkpoint
 * in TStepReportingCheckpoint and runs a log on a recording system, so every step's text is
 * reported in run order.
 */
#include "UndoStepText.h"

#include "RecordingUndoSystem.h"
#include "RollbackRecords.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t Hklm = 0x80000002;

// Takes the first record of a one-record log; at() throws if the log is empty.
TUndoRecord Only(const TUndoChanges& log)
{
    return log.Records().at(0);
}

TEST(UndoStepTextTest, NamesTheOperationAndWhatItActsOn)
{
    struct TCase {
        uint8_t Kind;
        std::vector<std::string> Strings;
        uint32_t Extra;
        const char* Text;
    };
    // Extra flags such as ufNotify, udNotify or rrFile never show in the text, and RemoveFile's
    // empty second string is left out; for registry kinds Extra is the root and becomes its name.
    const TCase cases[] = {
        {ukRemoveFile, {"C:\\App\\lexmeter.exe", ""}, ufNotify, "RemoveFile C:\\App\\lexmeter.exe"},
        {ukRemoveDir, {"C:\\App"}, udNotify, "RemoveDir C:\\App"},
        {ukRemoveProgmanEntry, {"Kestrum", "Lexmeter"}, 0, "RemoveProgmanEntry Kestrum | Lexmeter"},
        {ukIniRemoveKey, {"win.ini", "Kestrum", "Dir"}, 0, "IniRemoveKey win.ini | Kestrum | Dir"},
        {ukRegRemoveKeyTree, {"Software\\Zelkor"}, Hklm, "RegRemoveKeyTree HKEY_LOCAL_MACHINE\\Software\\Zelkor"},
        {ukRegRemoveValue,
         {"Software\\Zelkor", "Path"},
         Hklm,
         "RegRemoveValue HKEY_LOCAL_MACHINE\\Software\\Zelkor | Path"},
        {ukRollbackRemove, {"C:\\App\\is-1.tmp"}, rrFile, "RollbackRemove C:\\App\\is-1.tmp"},
        {ukRestoreProgmanItem, {"Kestrum", "Lexmeter"}, 0, "RestoreProgmanItem Kestrum | Lexmeter"},
    };
    for (const TCase& c : cases) {
        TUndoChanges log;
        log.Add(c.Kind, c.Strings, c.Extra);
        // Each case gets its own log, so Only always sees that case's record.
        EXPECT_EQ(UndoStepText(Only(log)), c.Text);
    }
}

TEST(UndoStepTextTest, ARestoreNamesItsTargetButNotTheValueItPutsBack)
{
    TUndoChanges log;
    TRegValueState state;
    state.Present = true;
    // The data must not appear in the text; only the root, the key and the value name do.
    state.Data = {'s', 'e', 'c', 'r', 'e', 't', 0};
    AddRegValueRestore(log, Hklm, "Software\\Zelkor", "Key", state);
    const std::string text = UndoStepText(Only(log));
    EXPECT_EQ(text, "RestoreRegValue HKEY_LOCAL_MACHINE\\Software\\Zelkor | Key");
}

TEST(UndoStepTextTest, ReportsEveryStepOfARunLastFirstAndPassesTheCheckpointOn)
{
    struct TCountingCheckpoint : TUndoCheckpoint {
        int Calls = 0;
        bool StepDone(const TUndoChanges&) override
        {
            ++Calls;
            return true;
        }
    } inner;
    TUndoChanges log;
    log.Add(ukRemoveDir, {"C:\\App"}, 0);
    log.Add(ukRemoveFile, {"C:\\App\\a.txt", ""}, 0);
    log.Add(ukRegRemoveKeyTree, {"Software\\Zelkor"}, Hklm);
    std::vector<std::string> reported;
    // The reporter hands each step's text to the lambda and passes StepDone on to inner, which
    // must see at least the three steps.
    TStepReportingCheckpoint checkpoint(log, &inner, [&](const std::string& line) { reported.push_back(line); });
    TRecordingUndoSystem system;
    // With true, the uninstall mode, records run from the last added back to the first, which is
    // the expected order of the lines.
    log.Run(true, system, &checkpoint);
    EXPECT_EQ(reported, (std::vector<std::string>{"RegRemoveKeyTree HKEY_LOCAL_MACHINE\\Software\\Zelkor",
                                                  "RemoveFile C:\\App\\a.txt", "RemoveDir C:\\App"}));
    EXPECT_GE(inner.Calls, 3);
}

} // namespace
