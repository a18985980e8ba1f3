/*
 * Tests the rollback-only undo records. Each Add...Restore helper (and AddRollbackRemoval) appends
 * one record whose kind lies above LastUndoKind, and running the log against TRecordingUndoSystem
 * shows which restore call that record reaches and with what captured state. RoundTrips() is the
 * shared table of cases, and the other tests reuse it. They check that a log runs from its last
 * record back, that an uninstall run passes over these records, and that EncodeUndoLog leaves them
 * out of both the file and its record count. They also check that truncated, padded or
 * out-of-range data is refused as a damaged record without any step being called.
 */
#include "RollbackRecords.h"

#include <gtest/gtest.h>

#include <functional>

#include "MemoryFile.h"
#include "RecordingUndoSystem.h"
#include "UndoLog.h"

namespace {

using TLines = std::vector<std::string>;
using TBytes = std::vector<uint8_t>;

// Root keys as the records' Extra carries them; the recorded calls print them in decimal, so Hklm
// shows as 2147483650 and Hkcu as 2147483649.
constexpr uint32_t Hklm = 0x80000002;
constexpr uint32_t Hkcu = 0x80000001;
// Registry value type numbers, stored in TRegValueState and in the values of a TRegKeyTree.
constexpr uint32_t RegSz = 1;
constexpr uint32_t RegBinary = 3;
constexpr uint32_t RegDword = 4;

// A three-level tree covering an unnamed default value, a zero-length binary value, a key with
// neither values nor subkeys, and a subkey name with bytes above 0x7F, so the tree encoding has to
// carry each of these whole.
TRegKeyTree SampleTree()
{
    TRegKeyTree deeper;
    deeper.Values = {{"bin", RegBinary, {0, 1, 0, 0xFF}}};
    TRegKeyTree empty;
    TRegKeyTree sub;
    sub.Values = {{"", RegSz, {'x', 0}}};
    sub.Subkeys = {{"Deeper", deeper}};
    TRegKeyTree tree;
    // The default value holds only a terminating zero, and "Empty" holds no bytes at all, so a
    // zero-length value must survive beside a one-byte one.
    tree.Values = {{"", RegSz, {0}}, {"Count", RegDword, {3, 0, 0, 0}}, {"Empty", RegBinary, {}}};
    tree.Subkeys = {{"Sub \xB4\xCA", sub}, {"Empty", empty}};
    return tree;
}

// Each kind of record with what its restore step must be given.
struct TRoundTrip {
    // Passed to SCOPED_TRACE so that a failure names its case.
    const char* Name;
    // Appends the record under test; the first test requires exactly one record to result.
    std::function<void(TUndoChanges&)> Add;
    // The recording system's calls joined with "; "; the pending-file case expects two calls from
    // its one record.
    std::string Call;
    // Compares the state handed to the restore step; cases whose call text already says everything
    // pass a check that does nothing.
    std::function<void(const TRecordingUndoSystem&)> Check;
};

// Builds a fresh table on each call; the [=] lambdas copy the state objects, so those copies live
// on after this function returns.
std::vector<TRoundTrip> RoundTrips()
{
    using S = const TRecordingUndoSystem&;
    // Used both as a registry value and as a shared count, which is why the shared-count cases
    // read it back from RegValues.
    const TRegValueState binary{true, RegBinary, {0, 0, 7, 0}};
    // A default state stands for a value that did not exist; it must come back equal, not be
    // dropped.
    const TRegValueState absent{};
    const TRegValueState empty{true, RegSz, {}};
    // A path with spaces and bytes above 0x7F, to check that the text is carried byte for byte.
    const TIniValueState iniValue{true, true, "C:\\App \xB4\xCA"};
    const TIniValueState iniEmpty{true, true, ""};
    const TIniValueState iniAbsent{false, false, ""};
    const TIniSectionState section{true, {"a=1", "b=", "c=\"q\""}};
    const TIniSectionState emptySection{true, {}};
    const TIniSectionState noSection{false, {}};
    // Every field is filled, including a negative number, so signed fields are checked as well as
    // strings.
    const TProgmanItemState item{
        "Main \xB4\xCA", "\"C:\\A B\\a.exe\" /x", "C:\\A B", "C:\\W\\i.dll", -16, 48, 3, 0x641, true};
    // Empty strings and zeros throughout, the smallest item the encoding has to carry.
    const TProgmanItemState bareItem{"Bare", "a.exe", "", "", 0, 0, 0, 0, false};
    // The attributes case expects 0x21 printed as 33. The pending-file case expects the
    // replacement to be cancelled before the file is deleted.
    return {
        {"file", [](TUndoChanges& log) { AddFileRestore(log, "C:\\A\\~1.bak", "C:\\A\\a.dll"); },
         "RestoreFile C:\\A\\~1.bak C:\\A\\a.dll", [](S) {}},
        {"attributes", [](TUndoChanges& log) { AddAttributesRestore(log, "C:\\A\\a.dll", 0x21); },
         "RestoreAttributes C:\\A\\a.dll 33", [](S) {}},
        {"binary value", [=](TUndoChanges& log) { AddRegValueRestore(log, Hklm, "Software\\Z", "v", binary); },
         "RestoreRegValue 2147483650 Software\\Z|v", [=](S s) { EXPECT_EQ(s.RegValues.at(0), binary); }},
        {"absent value", [=](TUndoChanges& log) { AddRegValueRestore(log, Hkcu, "Software\\Z", "", absent); },
         "RestoreRegValue 2147483649 Software\\Z|", [=](S s) { EXPECT_EQ(s.RegValues.at(0), absent); }},
        {"empty value", [=](TUndoChanges& log) { AddRegValueRestore(log, Hkcu, "Software\\Z", "e", empty); },
         "RestoreRegValue 2147483649 Software\\Z|e", [=](S s) { EXPECT_EQ(s.RegValues.at(0), empty); }},
        {"key tree", [](TUndoChanges& log) { AddRegKeyTreeRestore(log, Hklm, "Software\\Z", SampleTree()); },
         "RestoreRegKeyTree 2147483650 Software\\Z", [](S s) { EXPECT_EQ(s.Trees.at(0), SampleTree()); }},
        {"empty key", [](TUndoChanges& log) { AddRegKeyTreeRestore(log, Hklm, "Software\\Z", {}); },
         "RestoreRegKeyTree 2147483650 Software\\Z", [](S s) { EXPECT_EQ(s.Trees.at(0), TRegKeyTree{}); }},
        {"INI value", [=](TUndoChanges& log) { AddIniValueRestore(log, "a.ini", "S", "k", iniValue); },
         "RestoreIniValue a.ini|S|k", [=](S s) { EXPECT_EQ(s.IniValues.at(0), iniValue); }},
        {"empty INI value", [=](TUndoChanges& log) { AddIniValueRestore(log, "", "S", "k", iniEmpty); },
         "RestoreIniValue |S|k", [=](S s) { EXPECT_EQ(s.IniValues.at(0), iniEmpty); }},
        {"absent INI value", [=](TUndoChanges& log) { AddIniValueRestore(log, "a.ini", "S", "k", iniAbsent); },
         "RestoreIniValue a.ini|S|k", [=](S s) { EXPECT_EQ(s.IniValues.at(0), iniAbsent); }},
        {"INI section", [=](TUndoChanges& log) { AddIniSectionRestore(log, "a.ini", "S", section); },
         "RestoreIniSection a.ini|S", [=](S s) { EXPECT_EQ(s.IniSections.at(0), section); }},
        {"empty INI section", [=](TUndoChanges& log) { AddIniSectionRestore(log, "a.ini", "S", emptySection); },
         "RestoreIniSection a.ini|S", [=](S s) { EXPECT_EQ(s.IniSections.at(0), emptySection); }},
        {"absent INI section", [=](TUndoChanges& log) { AddIniSectionRestore(log, "", "S", noSection); },
         "RestoreIniSection |S", [=](S s) { EXPECT_EQ(s.IniSections.at(0), noSection); }},
        {"shared count", [=](TUndoChanges& log) { AddSharedCountRestore(log, "C:\\W\\S\\x.dll", binary); },
         "RestoreSharedCount C:\\W\\S\\x.dll", [=](S s) { EXPECT_EQ(s.RegValues.at(0), binary); }},
        {"absent shared count", [=](TUndoChanges& log) { AddSharedCountRestore(log, "C:\\W\\S\\x.dll", absent); },
         "RestoreSharedCount C:\\W\\S\\x.dll", [=](S s) { EXPECT_EQ(s.RegValues.at(0), absent); }},
        {"file made where none was", [](TUndoChanges& log) { AddRollbackRemoval(log, "C:\\W\\REMOVE32.EXE", rrFile); },
         "DeleteLoggedFile C:\\W\\REMOVE32.EXE", [](S) {}},
        {"file waiting where none was",
         [](TUndoChanges& log) { AddRollbackRemoval(log, "C:\\W\\is-1.tmp", rrPendingFile); },
         "CancelPendingReplacement C:\\W\\is-1.tmp ; DeleteLoggedFile C:\\W\\is-1.tmp", [](S) {}},
        {"Program Manager item", [=](TUndoChanges& log) { AddProgmanItemRestore(log, "Kestrum", item); },
         "RestoreProgmanItem Kestrum|Main \xB4\xCA", [=](S s) { EXPECT_EQ(s.ProgmanItems.at(0), item); }},
        {"bare Program Manager item", [=](TUndoChanges& log) { AddProgmanItemRestore(log, "K", bareItem); },
         "RestoreProgmanItem K|Bare", [=](S s) { EXPECT_EQ(s.ProgmanItems.at(0), bareItem); }},
        {"folder made where none was", [](TUndoChanges& log) { AddRollbackRemoval(log, "C:\\Kept", rrFolder); },
         "RemoveDir C:\\Kept", [](S) {}},
    };
}

// For each case: one record with a kind above LastUndoKind, a rollback run (Run with false) in
// which every step is done, and a joined call text and captured state that match the table.
TEST(RollbackRecordsTest, EachKindReachesItsRestoreStepWithWhatWasCaptured)
{
    for (const TRoundTrip& c : RoundTrips()) {
        SCOPED_TRACE(c.Name);
        TUndoChanges log;
        c.Add(log);
        ASSERT_EQ(log.Count(), 1u);
        // A kind above LastUndoKind marks the record as rollback-only; the later tests show such
        // records skipped on uninstall and left out of the file.
        EXPECT_GT(log.Records()[0].Kind, LastUndoKind);
        TRecordingUndoSystem system;
        EXPECT_TRUE(log.Run(false, system).AllDone());
        std::string calls;
        // Joins the calls without a leading separator; for example, two calls "A" and "B" become
        // "A; B".
        for (const std::string& call : system.Calls)
            calls += (calls.empty() ? "" : "; ") + call;
        EXPECT_EQ(calls, c.Call);
        c.Check(system);
    }
}

// RecordString(i) reads the i-th zero-terminated string at the start of Data. The INI restore's
// file, section and key are strings 0 to 2, and the registry restore's value name is string 1,
// while its root key sits in Extra rather than in the data.
TEST(RollbackRecordsTest, TheRecordsStringsComeFirst)
{
    TUndoChanges log;
    AddIniValueRestore(log, "a.ini", "S", "k", {true, true, "v"});
    AddRegValueRestore(log, Hklm, "Software\\Z", "v", {true, RegSz, {'x', 0}});
    EXPECT_EQ(log.Records()[0].RecordString(2), "k");
    EXPECT_EQ(log.Records()[1].RecordString(1), "v");
    EXPECT_EQ(log.Records()[1].Extra, Hklm);
}

// Each restore is added before the change it undoes, and Run walks from the last record back, so
// the change is undone first and the captured state is put back after it. The ukRemoveFile record
// flagged ufExisted | ufShared shows up only as DecrementSharedCount.
TEST(RollbackRecordsTest, ARestoreAddedBeforeItsChangeIsUndoneAfterIt)
{
    TUndoChanges log;
    AddAttributesRestore(log, "C:\\A\\a.dll", 1);
    AddFileRestore(log, "C:\\A\\a.bak", "C:\\A\\a.dll");
    log.Add(ukRemoveFile, {"C:\\A\\a.dll", ""}, ufExisted | ufShared);
    AddSharedCountRestore(log, "C:\\A\\a.dll", {});
    AddRegValueRestore(log, Hklm, "Software\\Z", "v", {true, RegSz, {'o', 0}});
    log.Add(ukRegRemoveValue, {"Software\\Z", "v"}, Hklm);
    AddProgmanItemRestore(log, "K", {"Main", "a.exe", "", "", 0, 0, 0, 0, false});
    log.Add(ukRemoveProgmanEntry, {"K", "Main"}, 0);
    TRecordingUndoSystem system;
    EXPECT_TRUE(log.Run(false, system).AllDone());
    EXPECT_EQ(system.Calls,
              (TLines{"RemoveProgmanEntry K|Main", "RestoreProgmanItem K|Main",
                      "RegRemoveValue 2147483650 Software\\Z|v", "RestoreRegValue 2147483650 Software\\Z|v",
                      "RestoreSharedCount C:\\A\\a.dll", "DecrementSharedCount C:\\A\\a.dll",
                      "RestoreFile C:\\A\\a.bak C:\\A\\a.dll", "RestoreAttributes C:\\A\\a.dll 1"}));
}

// Run with true is an uninstall. All 20 rollback records are passed over: the rrFolder one would
// call RemoveDir C:\Kept, yet only RemoveDir C:\A appears. The two ordinary records run
// last-first, and the log ends empty.
TEST(RollbackRecordsTest, AnUninstallPassesOverThem)
{
    TUndoChanges log;
    log.Add(ukRemoveDir, {"C:\\A"}, 0);
    for (const TRoundTrip& c : RoundTrips())
        c.Add(log);
    log.Add(ukRegRemoveValue, {"Software\\Z", "v"}, Hklm);
    TRecordingUndoSystem system;
    EXPECT_TRUE(log.Run(true, system).AllDone());
    EXPECT_EQ(system.Calls, (TLines{"RegRemoveValue 2147483650 Software\\Z|v", "RemoveDir C:\\A"}));
    EXPECT_TRUE(log.Empty());
}

// A log that mixes rollback records among the same two ordinary records encodes to exactly the
// bytes of the log holding only those two.
TEST(RollbackRecordsTest, TheLogFileNeverHoldsThem)
{
    TUndoChanges ordinary;
    ordinary.AppName = "Lexigage";
    ordinary.Add(ukRemoveDir, {"C:\\A"}, 0);
    ordinary.Add(ukRegRemoveValue, {"Software\\Z", "v"}, Hklm);
    TUndoChanges mixed;
    mixed.AppName = "Lexigage";
    for (const TRoundTrip& c : RoundTrips())
        c.Add(mixed);
    mixed.Add(ukRemoveDir, {"C:\\A"}, 0);
    AddFileRestore(mixed, "C:\\A\\a.bak", "C:\\A\\a.dll");
    mixed.Add(ukRegRemoveValue, {"Software\\Z", "v"}, Hklm);
    const TBytes bytes = EncodeUndoLog(mixed);
    EXPECT_EQ(bytes, EncodeUndoLog(ordinary));
    // Bytes 8 and 9 are a little-endian 16-bit record count; it reads 2 although the log holds 23
    // records (20 from the table, plus RemoveDir, the file restore and RegRemoveValue).
    EXPECT_EQ(bytes[8] | bytes[9] << 8, 2) << "the count is of the records written";
    TMemoryDataFile file(bytes);
    TUndoChanges read;
    // Reading the bytes back as a file yields only the two ordinary records.
    ReadUndoLog(file, "UNINST1.000", UndoTextsUninstaller.DamagedLog, read);
    EXPECT_EQ(read.Count(), 2u);
}

// MaxUndoRecordCount + 10 rollback records and one ordinary one still encode, with a count of 1,
// so the limit weighs only the records written.
TEST(RollbackRecordsTest, ManyOfThemDoNotCountAgainstTheFilesRecordLimit)
{
    TUndoChanges log;
    for (std::size_t i = 0; i < MaxUndoRecordCount + 10; ++i)
        AddAttributesRestore(log, "a", 0);
    log.Add(ukRemoveDir, {"C:\\A"}, 0);
    const TBytes bytes = EncodeUndoLog(log);
    EXPECT_EQ(bytes[8] | bytes[9] << 8, 1);
}

// One value of MaxUndoDataLength bytes, together with its names and lengths, makes the record's
// data longer than that limit; the rollback run still hands the whole tree to its step.
TEST(RollbackRecordsTest, AWholeKeyTreeMayOutgrowARecordOfTheFile)
{
    TRegKeyTree tree;
    tree.Values = {{"big", RegBinary, TBytes(MaxUndoDataLength, 0xAB)}};
    TUndoChanges log;
    AddRegKeyTreeRestore(log, Hklm, "Software\\Z", tree);
    TRecordingUndoSystem system;
    EXPECT_TRUE(log.Run(false, system).AllDone());
    EXPECT_EQ(system.Trees.at(0), tree);
}

// Runs a rollback of one record made of `data`: true when its step was
// called, false when the record was refused as damaged.
bool RestoredFrom(uint8_t kind, const TBytes& data, uint32_t extra = Hklm)
{
    TUndoChanges log;
    // The raw bytes go in under the given kind and Extra, so whatever is wrong with them is met
    // when Run decodes the record.
    log.AddRaw(kind, data.data(), extra, data.size());
    TRecordingUndoSystem system;
    TUndoRunResult result = log.Run(false, system);
    // On refusal, no step may have been called, and the first failure's text names the kind in
    // decimal.
    if (!result.AllDone()) {
        EXPECT_TRUE(system.Calls.empty());
        EXPECT_EQ(result.Failures.at(0).Text, "damaged rollback record of kind " + std::to_string(kind));
    }
    return result.AllDone();
}

// Each untouched record restores. Every strict prefix of its data, and the data with one zero byte
// appended, is refused, so the decoder must use exactly the data's length, no more and no less.
TEST(RollbackRecordsTest, DamagedDataIsRefusedWithoutAStep)
{
    for (const TRoundTrip& c : RoundTrips()) {
        SCOPED_TRACE(c.Name);
        TUndoChanges log;
        c.Add(log);
        const TUndoRecord& record = log.Records()[0];
        ASSERT_TRUE(RestoredFrom(record.Kind, record.Data, record.Extra));
        // Prefixes are run with the default Extra of Hklm; the refusal has to come from the data
        // alone.
        for (std::size_t length = 0; length < record.Data.size(); ++length) {
            SCOPED_TRACE(length);
            EXPECT_FALSE(RestoredFrom(record.Kind, TBytes(record.Data.begin(), record.Data.begin() + length)));
        }
        TBytes longer = record.Data;
        longer.push_back(0);
        EXPECT_FALSE(RestoredFrom(record.Kind, longer));
    }
}

TEST(RollbackRecordsTest, FlagsAndLengthsOutsideTheDataAreRefused)
{
    // Two zero-terminated strings, the subkey "S" and the value name "v"; each case below appends
    // a different bad tail.
    const TBytes strings = {'S', 0, 'v', 0};
    TBytes flag = strings;
    flag.push_back(2);
    // A byte of 2 where the presence flag goes.
    EXPECT_FALSE(RestoredFrom(ukRestoreRegValue, flag)) << "a presence flag is 0 or 1";
    TBytes hugeLength = strings;
    // After the strings come a presence flag of 1 and four-byte fields, the last of which claims
    // 0xFFFFFFFF bytes while only one byte follows.
    hugeLength.insert(hugeLength.end(), {1, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'x'});
    EXPECT_FALSE(RestoredFrom(ukRestoreRegValue, hugeLength));
    // After the subkey string, a count of 0xFFFFFFFF that the remaining data cannot hold.
    const TBytes hugeCount = {'S', 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_FALSE(RestoredFrom(ukRestoreRegKeyTree, hugeCount));
}

// A tree of keys named "a", one inside the other, `depth` keys deep.
TBytes NestedTree(std::size_t depth)
{
    // "S" is the subkey. Each further level adds a key with a value count of 0, a subkey count of
    // 1, and a name of length 1 reading "a". The closing eight zeros are the innermost key's empty
    // value and subkey counts. For example, depth 3 gives 2 + 2 × 13 + 8 = 36 bytes.
    TBytes data = {'S', 0};
    for (std::size_t i = 1; i < depth; ++i)
        data.insert(data.end(), {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'a'});
    data.insert(data.end(), {0, 0, 0, 0, 0, 0, 0, 0});
    return data;
}

// Exactly MaxRegKeyTreeDepth levels restore; one level more is refused as damaged.
TEST(RollbackRecordsTest, TreesDeeperThanTheRegistryAllowsAreRefused)
{
    EXPECT_TRUE(RestoredFrom(ukRestoreRegKeyTree, NestedTree(MaxRegKeyTreeDepth)));
    EXPECT_FALSE(RestoredFrom(ukRestoreRegKeyTree, NestedTree(MaxRegKeyTreeDepth + 1)));
}

// A value restore under 0x80000004 and a key-tree restore with an empty subkey path are each
// refused. Both are collected as failures, and no step is called.
TEST(RollbackRecordsTest, RegistryRestoresOutsideAnInstallableKeyAreRefused)
{
    TUndoChanges log;
    AddRegValueRestore(log, 0x80000004, "Software\\Z", "v", {});
    AddRegKeyTreeRestore(log, Hklm, "", {});
    TRecordingUndoSystem system;
    TUndoRunResult result = log.Run(false, system);
    EXPECT_EQ(result.Failures.size(), 2u);
    EXPECT_TRUE(system.Calls.empty());
}

// The section restore runs first, since it was added last. Its step is made to raise an error, yet
// Run goes on to the file restore and returns just the one failure, carrying the raised text.
TEST(RollbackRecordsTest, AFailedRestoreIsCollectedAndTheWalkGoesOn)
{
    TUndoChanges log;
    AddFileRestore(log, "b", "o");
    AddIniSectionRestore(log, "a.ini", "S", {});
    TRecordingUndoSystem system;
    // Raise maps a call's text to the message that call fails with.
    system.Raise["RestoreIniSection a.ini|S"] = "cannot write";
    TUndoRunResult result = log.Run(false, system);
    ASSERT_EQ(result.Failures.size(), 1u);
    EXPECT_EQ(result.Failures[0].Text, "cannot write");
    EXPECT_EQ(system.Calls, (TLines{"RestoreIniSection a.ini|S", "RestoreFile b o"}));
}

} // namespace
