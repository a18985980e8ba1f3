/*
 * Drives TUndoChanges::Run against a TRecordingUndoSystem and compares the exact sequence of
 * system calls it records. The recording system writes each call as a text line and can be set to
 * fail a step, throw, or answer its questions. Run walks the records from last to first, drops
 * each from the log and reports the remaining count to an optional TUndoCheckpoint. Its first
 * argument selects uninstall over rollback, which changes what file and INI records do. Failed
 * steps are gathered into the result while the run goes on.
 */
#include "Undo.h"

#include <gtest/gtest.h>

#include "RecordingUndoSystem.h"

namespace {

using TLines = std::vector<std::string>;

// Predefined registry root values as stored in a record's extra field. The recording system prints
// them in decimal, so Hklm shows as 2147483650.
constexpr uint32_t Hkcu = 0x80000001;
constexpr uint32_t Hklm = 0x80000002;

// Records the log's count at each checkpoint and always lets the run continue.
class TCheckpointCounts : public TUndoCheckpoint {
public:
    std::vector<std::size_t> Remaining;
    bool StepDone(const TUndoChanges& remaining) override
    {
        Remaining.push_back(remaining.Count());
        return true;
    }
};

TEST(UndoRunTest, UndoesLastFirstAndEmptiesTheLog)
{
    TUndoChanges log;
    log.Add(ukRemoveDir, {"C:\\App"}, 0);
    log.Add(ukRemoveFile, {"C:\\App\\a.exe", ""}, 0);
    log.Add(ukRegRemoveKeyTree, {"Software\\Zelkor"}, Hklm);
    log.Add(ukIniRemoveSection, {"", "Lexmeter"}, 0);
    TRecordingUndoSystem system;
    TCheckpointCounts checkpoint;
    // The checkpoint sees 3, 2, 1, 0: each record is already gone from the log when its step
    // reports, so the last report shows the empty log.
    TUndoRunResult result = log.Run(true, system, &checkpoint);
    EXPECT_TRUE(result.AllDone());
    // Calls come in reverse order of the adds, and the INI record with an empty file name prints
    // as "|Lexmeter".
    EXPECT_EQ(system.Calls, (TLines{"IniRemoveSection |Lexmeter", "RegRemoveKeyTree 2147483650 Software\\Zelkor",
                                    "DeleteLoggedFile C:\\App\\a.exe", "RemoveDir C:\\App"}));
    EXPECT_TRUE(log.Empty());
    EXPECT_EQ(checkpoint.Remaining, (std::vector<std::size_t>{3, 2, 1, 0}));
    EXPECT_EQ(system.FinishCount, 1);
}

TEST(UndoRunTest, FailedStepsAreCollectedAndTheRunGoesOn)
{
    TUndoChanges log;
    log.Add(ukRemoveFile, {"C:\\App\\a.exe", ""}, 0);
    log.Add(ukRegRemoveValue, {"Software\\Zelkor", "Path"}, Hklm);
    log.Add(ukRemoveFile, {"C:\\App\\b.dll", ""}, 0);
    log.Add(ukRemoveDir, {"C:\\App\\Data"}, 0);
    TRecordingUndoSystem system;
    // Raise makes that step throw with the given text, while Fail makes it fail without any text.
    system.Raise["RemoveDir C:\\App\\Data"] = "cannot";
    system.Fail.insert("DeleteLoggedFile C:\\App\\b.dll");
    TUndoRunResult result = log.Run(false, system);
    EXPECT_EQ(system.Calls.size(), 4u) << "every step is attempted";
    // Failures keep run order, so the later-added failing record comes first.
    ASSERT_EQ(result.Failures.size(), 2u);
    EXPECT_EQ(result.Failures[0].Record.RecordString(0), "C:\\App\\Data");
    EXPECT_EQ(result.Failures[0].Text, "cannot");
    EXPECT_EQ(result.Failures[1].Record.RecordString(0), "C:\\App\\b.dll");
    EXPECT_EQ(result.Failures[1].Text, "");
    EXPECT_EQ(system.Reported, TLines{"cannot"}) << "only failures with a text are shown";
    // Failed records leave the log just like successful ones.
    EXPECT_TRUE(log.Empty());
}

TEST(UndoRunTest, ExhaustedMemoryStopsTheRunAndKeepsWhatIsNotUndone)
{
    TUndoChanges log;
    log.Add(ukRemoveDir, {"C:\\A"}, 0);
    log.Add(ukRemoveDir, {"C:\\B"}, 0);
    log.Add(ukRemoveDir, {"C:\\C"}, 0);
    TRecordingUndoSystem system;
    system.OutOfMemoryAt = "RemoveDir C:\\B";
    // Running last-first, C is undone and then B's step throws. B and A stay, with B as the last
    // record, and the allocation failure leaves Run instead of being collected as a step failure.
    EXPECT_THROW(log.Run(true, system), std::bad_alloc);
    ASSERT_EQ(log.Count(), 2u);
    EXPECT_EQ(log.Records()[1].RecordString(0), "C:\\B");
    EXPECT_EQ(system.FinishCount, 1) << "the shell refresh and DDE end also then";
}

TEST(UndoRunTest, UnknownKindIsSkipped)
{
    TUndoChanges log;
    const uint8_t data[] = {'x', 0, 'y'};
    // Kind 9 is not a known kind, so AddRaw doesn't check its strings and accepts data with no
    // final NUL.
    log.AddRaw(9, data, 0, sizeof data);
    TRecordingUndoSystem system;
    EXPECT_TRUE(log.Run(true, system).AllDone());
    EXPECT_TRUE(system.Calls.empty());
    EXPECT_TRUE(log.Empty());
}

TEST(UndoRunTest, EachKindReachesItsStepWithItsStrings)
{
    TUndoChanges log;
    log.Add(ukRemoveDir, {"C:\\Links"}, udNotify);
    log.Add(ukRemoveProgmanEntry, {"Kestrum", "Lexmeter"}, 0);
    log.Add(ukRemoveProgmanEntry, {"Kestrum", ""}, 0);
    log.Add(ukIniRemoveKey, {"C:\\W\\a.ini", "S", "K"}, 0);
    log.Add(ukRegBlankDefault, {"Software\\Classes\\.lxm"}, 0x80000000);
    log.Add(ukRegRemoveKeyIfEmpty, {"Software\\Zelkor"}, 0x80000001);
    TRecordingUndoSystem system;
    EXPECT_TRUE(log.Run(false, system).AllDone());
    // Roots print in decimal, so 0x80000001 becomes 2147483649, an empty second program-manager
    // string leaves nothing after the bar, and udNotify adds "notify".
    EXPECT_EQ(system.Calls, (TLines{"RegRemoveKeyIfEmpty 2147483649 Software\\Zelkor",
                                    "RegBlankDefault 2147483648 Software\\Classes\\.lxm",
                                    "IniRemoveKey C:\\W\\a.ini|S|K", "RemoveProgmanEntry Kestrum|",
                                    "RemoveProgmanEntry Kestrum|Lexmeter", "RemoveDir C:\\Links notify"}));
}

TEST(UndoRunTest, AnUninstallTakesAnEmptiedIniFileOfItsOwnAlong)
{
    TUndoChanges log;
    log.Add(ukIniRemoveKey, {"C:\\W\\a.ini", "S", "K"}, 0);
    log.Add(ukIniRemoveSection, {"C:\\W\\b.ini", "T"}, 0);
    log.Add(ukIniRemoveSection, {"", "Lexmeter"}, 0);
    // Run empties the log, so a copy is taken first to replay the same records as a rollback.
    TUndoChanges rollback = log;
    TRecordingUndoSystem uninstall;
    EXPECT_TRUE(log.Run(true, uninstall).AllDone());
    // On uninstall each INI step that names a file is followed by RemoveIniFileIfBlank for that
    // file. The record with an empty file name gets none, and a rollback gets none at all.
    EXPECT_EQ(uninstall.Calls, (TLines{"IniRemoveSection |Lexmeter", "IniRemoveSection C:\\W\\b.ini|T",
                                       "RemoveIniFileIfBlank C:\\W\\b.ini", "IniRemoveKey C:\\W\\a.ini|S|K",
                                       "RemoveIniFileIfBlank C:\\W\\a.ini"}));
    TRecordingUndoSystem rolledBack;
    EXPECT_TRUE(rollback.Run(false, rolledBack).AllDone());
    EXPECT_EQ(rolledBack.Calls, (TLines{"IniRemoveSection |Lexmeter", "IniRemoveSection C:\\W\\b.ini|T",
                                        "IniRemoveKey C:\\W\\a.ini|S|K"}));
}

// One ukRemoveFile scenario. Pending becomes the record's second string, CountReachesZero and
// Answer preset the recording system's shared-count and confirmation replies, and Calls is the
// exact expected call list.
struct TFileCase {
    const char* Name;
    bool IsUninstall;
    uint32_t Flags;
    const char* Pending;
    bool CountReachesZero;
    bool Answer;
    TLines Calls;
};

// A rollback keeps a file that existed before unless it is shared, in which case only its count
// drops, and a rollback also leaves ufUninstallOnly files. A pending replacement is cancelled and
// its temporary file deleted first. A shared file whose count is last is checked with FileExists,
// counted down and deleted, except when the user refuses on uninstall. Self-registering files are
// unregistered before the delete.
const TFileCase FileCases[] = {
    {"plain file, rollback", false, 0, "", true, true, {"DeleteLoggedFile F"}},
    {"plain file, uninstall", true, 0, "", true, true, {"DeleteLoggedFile F"}},
    {"link notifies", true, ufNotify, "", true, true, {"DeleteLoggedFile F notify"}},
    {"existed, rollback keeps it", false, ufExisted, "", true, true, {}},
    {"existed, uninstall deletes it", true, ufExisted, "", true, true, {"DeleteLoggedFile F"}},
    {"existed shared, rollback only counts down",
     false,
     ufExisted | ufShared,
     "",
     true,
     true,
     {"DecrementSharedCount F"}},
    {"existed with pending replacement, rollback",
     false,
     ufExisted,
     "T",
     true,
     true,
     {"CancelPendingReplacement T F", "DeleteLoggedFile T"}},
    {"pending replacement, uninstall",
     true,
     0,
     "T",
     true,
     true,
     {"CancelPendingReplacement T F", "DeleteLoggedFile T", "DeleteLoggedFile F"}},
    {"uninstall-only, rollback leaves it", false, ufUninstallOnly, "", true, true, {}},
    {"uninstall-only, uninstall deletes it", true, ufUninstallOnly, "", true, true, {"DeleteLoggedFile F"}},
    {"shared still used", true, ufShared, "", false, true, {"SharedCountIsLast F", "DecrementSharedCount F"}},
    {"shared at zero, rollback asks nothing",
     false,
     ufShared,
     "",
     true,
     true,
     {"SharedCountIsLast F", "FileExists F", "DecrementSharedCount F", "DeleteLoggedFile F"}},
    {"shared at zero, uninstall asks before counting down: yes",
     true,
     ufShared,
     "",
     true,
     true,
     {"SharedCountIsLast F", "FileExists F", "ConfirmRemoveSharedFile F", "DecrementSharedCount F",
      "DeleteLoggedFile F"}},
    {"shared at zero, uninstall asks before counting down: no",
     true,
     ufShared,
     "",
     true,
     false,
     {"SharedCountIsLast F", "FileExists F", "ConfirmRemoveSharedFile F", "DecrementSharedCount F"}},
    {"self-registering", true, ufRegServer, "", true, true, {"UnregisterServer F", "DeleteLoggedFile F"}},
};

// Writes each checkpoint into the system's calls, so that their order shows.
class TCheckpointInCalls : public TUndoCheckpoint {
public:
    // Keeps is what every StepDone returns; false lets the test show what the run does when a
    // checkpoint is not kept.
    TCheckpointInCalls(TRecordingUndoSystem& system, bool keeps) : System(system), Keeps(keeps) {}
    bool StepDone(const TUndoChanges& remaining) override
    {
        System.Calls.push_back("Checkpoint " + std::to_string(remaining.Count()));
        return Keeps;
    }

private:
    TRecordingUndoSystem& System;
    bool Keeps;
};

// Shows that a shared record's checkpoint fires inside its own step: after the uninstall
// confirmation but before DecrementSharedCount. A false return skips both the count-down and the
// delete of F, makes F a failure, and the run still goes on to G.
TEST(UndoRunTest, SharedCountGoesDownOnlyOnceTheLogHasLetGoOfItsRecord)
{
    struct TCase {
        const char* Name;
        bool IsUninstall;
        uint32_t Flags;
        bool LogKeepsUp;
        TLines Calls;
    };
    const TCase cases[] = {
        {"uninstall",
         true,
         ufShared,
         true,
         {"SharedCountIsLast F", "FileExists F", "ConfirmRemoveSharedFile F", "Checkpoint 1", "DecrementSharedCount F",
          "DeleteLoggedFile F", "DeleteLoggedFile G", "Checkpoint 0"}},
        {"uninstall, log stuck",
         true,
         ufShared,
         false,
         {"SharedCountIsLast F", "FileExists F", "ConfirmRemoveSharedFile F", "Checkpoint 1", "DeleteLoggedFile G",
          "Checkpoint 0"}},
        {"rollback of a file that existed",
         false,
         ufShared | ufExisted,
         true,
         {"Checkpoint 1", "DecrementSharedCount F", "DeleteLoggedFile G", "Checkpoint 0"}},
        {"rollback of a file that existed, log stuck",
         false,
         ufShared | ufExisted,
         false,
         {"Checkpoint 1", "DeleteLoggedFile G", "Checkpoint 0"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TUndoChanges log;
        // G is added first, so F's step runs first.
        log.Add(ukRemoveFile, {"G", ""}, 0);
        log.Add(ukRemoveFile, {"F", ""}, c.Flags);
        TRecordingUndoSystem system;
        TCheckpointInCalls checkpoint(system, c.LogKeepsUp);
        TUndoRunResult result = log.Run(c.IsUninstall, system, &checkpoint);
        EXPECT_EQ(system.Calls, c.Calls);
        ASSERT_EQ(result.Failures.size(), c.LogKeepsUp ? 0u : 1u);
        if (!c.LogKeepsUp)
            EXPECT_EQ(result.Failures[0].Record.RecordString(0), "F") << "the count and the file stay";
        EXPECT_TRUE(log.Empty());
    }
}

TEST(UndoRunTest, RemoveFileFollowsItsFlags)
{
    for (const TFileCase& c : FileCases) {
        SCOPED_TRACE(c.Name);
        TUndoChanges log;
        log.Add(ukRemoveFile, {"F", c.Pending}, c.Flags);
        TRecordingUndoSystem system;
        // These preset whether the shared count turns out to be the last and what the confirmation
        // returns.
        system.SharedCountReachesZero = c.CountReachesZero;
        system.RemoveSharedFileAnswer = c.Answer;
        EXPECT_TRUE(log.Run(c.IsUninstall, system).AllDone());
        EXPECT_EQ(system.Calls, c.Calls);
    }
}

// The unregistration fails, yet the delete still runs, and the step counts as one failure.
TEST(UndoRunTest, FailedUnregisterStillDeletesAndFailsTheStep)
{
    TUndoChanges log;
    log.Add(ukRemoveFile, {"F", ""}, ufRegServer);
    TRecordingUndoSystem system;
    system.Fail.insert("UnregisterServer F");
    TUndoRunResult result = log.Run(true, system);
    EXPECT_EQ(system.Calls, (TLines{"UnregisterServer F", "DeleteLoggedFile F"}));
    EXPECT_EQ(result.Failures.size(), 1u);
}

struct TRegistryCase {
    uint8_t Kind;
    uint32_t Root;
    const char* Subkey;
    bool Refused;
};

TEST(UndoRunTest, RegistryRecordsOutsideAnInstallableKeyAreRefused)
{
    // A refused record makes no call and reports one text naming the root as 0x%08X. Roots 0,
    // 0x00000002, 0x80000007 and 0x12345678 are refused with any subkey shown, and an empty subkey
    // is refused for each kind tried. The roots 0x80000003, 0x80000005 and 0x80000006 pass with
    // deeper subkeys.
    const TRegistryCase cases[] = {
        {ukRegRemoveKeyTree, Hklm, "", true},
        {ukRegRemoveKeyTree, 0x80000004, "Software", true}, // HKEY_PERFORMANCE_DATA
        {ukRegRemoveKeyTree, 0, "Software", true},
        {ukRegRemoveKeyTree, 0x80000007, "Software", true},
        {ukRegBlankDefault, 0x12345678, "Software", true},
        {ukRegRemoveKeyIfEmpty, Hklm, "", true},
        {ukRegRemoveValue, 0x00000002, "Software\\Zelkor", true},
        {ukRegRemoveKeyTree, 0x80000003, ".DEFAULT\\Software\\Zelkor", false},
        {ukRegRemoveKeyTree, 0x80000005, "Software\\Zelkor", false},
        {ukRegRemoveKeyTree, 0x80000006, "Zelkor\\Lexmeter", false},
        // A whole tree only below a root's direct subkey.
        {ukRegRemoveKeyTree, Hklm, "Software", true},
        {ukRegRemoveKeyTree, Hklm, "Software\\", true},
        {ukRegRemoveKeyTree, 0x80000000, "\\.txt\\", true},
        {ukRegRemoveKeyTree, Hkcu, "\xD5\\", true}, // 誠 ends in the byte of a backslash
        {ukRegRemoveKeyTree, Hkcu, "\xD5\\\\x", false},
        {ukRegRemoveKeyIfEmpty, Hklm, "Software", false},
        {ukRegRemoveValue, Hklm, "Software", false},
        {ukRegBlankDefault, 0x80000000, ".txt", false},
    };
    // Removing a whole tree needs a subkey two levels deep: "Software", "Software\\" and
    // "\\.txt\\" count as one level and are refused. The other registry kinds accept a single
    // level such as "Software" or ".txt".
    for (const TRegistryCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Root) + " " + c.Subkey);
        TUndoChanges log;
        // ukRegRemoveValue takes a value name as its second string.
        if (c.Kind == ukRegRemoveValue)
            log.Add(c.Kind, {c.Subkey, "v"}, c.Root);
        else
            log.Add(c.Kind, {c.Subkey}, c.Root);
        TRecordingUndoSystem system;
        TUndoRunResult result = log.Run(true, system);
        EXPECT_EQ(system.Calls.empty(), c.Refused);
        EXPECT_EQ(result.AllDone(), !c.Refused);
        if (c.Refused) {
            ASSERT_EQ(system.Reported.size(), 1u);
            char root[16];
            std::snprintf(root, sizeof root, "0x%08X", static_cast<unsigned>(c.Root));
            EXPECT_NE(system.Reported[0].find(root), std::string::npos) << system.Reported[0];
        }
    }
}

// ukRemoveFile needs exactly two NUL-ended strings, so one string, a missing final NUL or a third
// string are refused, and ukRemoveDir refuses empty data. ukIniRemoveKey takes three strings, and
// RecordString reaches each one by index.
TEST(UndoRunTest, RecordsMustHoldTheStringsOfTheirKind)
{
    TUndoChanges log;
    const uint8_t oneString[] = {'a', 0};
    const uint8_t noNul[] = {'a', 0, 'b'};
    const uint8_t threeStrings[] = {'a', 0, 'b', 0, 'c', 0};
    EXPECT_THROW(log.AddRaw(ukRemoveFile, oneString, 0, sizeof oneString), EUndoRecordError);
    EXPECT_THROW(log.AddRaw(ukRemoveFile, noNul, 0, sizeof noNul), EUndoRecordError);
    EXPECT_THROW(log.AddRaw(ukRemoveFile, threeStrings, 0, sizeof threeStrings), EUndoRecordError);
    EXPECT_THROW(log.AddRaw(ukRemoveDir, nullptr, 0, 0), EUndoRecordError);
    log.AddRaw(ukIniRemoveKey, threeStrings, 0, sizeof threeStrings);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Records()[0].RecordString(2), "c");
}

TEST(UndoRunTest, DataThatWouldBeCutIsRefused)
{
    TUndoChanges log;
    std::string longPath(MaxUndoDataLength, 'x');
    EXPECT_THROW(log.Add(ukRemoveDir, {longPath}, 0), EUndoRecordError) << "with its NUL it is one byte too long";
    // With one character dropped, the path and its NUL fill exactly MaxUndoDataLength bytes, and
    // the record is kept whole.
    longPath.pop_back();
    log.Add(ukRemoveDir, {longPath}, 0);
    EXPECT_EQ(log.Records()[0].Data.size(), MaxUndoDataLength);
}

} // namespace
