/*
 * Tests the run journal. EncodeRunJournal writes a signature, the undo log's name and admin flag,
 * the uninstall log file's path and every record, and DecodeRunJournal reads all of that back or
 * throws ERunJournalDamaged. EncodeCompleteRunJournal writes a finished run holding backup paths
 * but no records. Further tests pin the byte layout field by field, reading only the application
 * name from a partial journal, how UninstallLogOf turns the running log into what the uninstall
 * log keeps, and a revision counter that moves only when the records change.
 */
#include "RunJournal.h"

#include <gtest/gtest.h>

#include "RollbackRecords.h"

namespace {

using TBytes = std::vector<uint8_t>;

// The first record removes the journal file itself, the record UninstallLogOf moves. A rollback
// record precedes the change it restores. The name holds non-ASCII UTF-8, so offsets built from
// AppName.size() count bytes.
TUndoChanges SampleLog()
{
    TUndoChanges log;
    log.AppName = "Lexigage 词汇";
    log.AdminInstall = true;
    log.Add(ukRemoveFile, {"C:\\WINDOWS\\is-ABCDE.jnl", ""}, 0);
    log.Add(ukRemoveDir, {"C:\\Program Files\\Kestrum"}, udNotify);
    AddRegValueRestore(log, 0x80000001, "Software\\Kestrum", "Path", {true, 1, {'o', 'l', 'd', 0}});
    log.Add(ukRegRemoveValue, {"Software\\Kestrum", "Path"}, 0x80000001);
    return log;
}

// Compares the name, the admin flag and every record's kind, Extra and data, tagging each mismatch
// with its index.
void ExpectSameLog(const TUndoChanges& a, const TUndoChanges& b)
{
    EXPECT_EQ(a.AppName, b.AppName);
    EXPECT_EQ(a.AdminInstall, b.AdminInstall);
    ASSERT_EQ(a.Count(), b.Count());
    for (std::size_t i = 0; i < a.Count(); ++i) {
        EXPECT_EQ(a.Records()[i].Kind, b.Records()[i].Kind) << i;
        EXPECT_EQ(a.Records()[i].Extra, b.Records()[i].Extra) << i;
        EXPECT_EQ(a.Records()[i].Data, b.Records()[i].Data) << i;
    }
}

// The sample includes a rollback-only RestoreRegValue record, so the journal, unlike the uninstall
// log file, keeps such records.
TEST(RunJournalTest, EveryRecordComesBackInOrderWithTheLogFile)
{
    const TUndoChanges log = SampleLog();
    const TRunJournal read = DecodeRunJournal(EncodeRunJournal(log, "C:\\Program Files\\Kestrum\\UNINST1.000"));
    ExpectSameLog(read.Log, log);
    EXPECT_EQ(read.LogFile, "C:\\Program Files\\Kestrum\\UNINST1.000");
}

// A complete journal keeps the name, the admin flag, the log file and the backups in order, but no
// records; an ordinary journal reads as not complete, with no backups.
TEST(RunJournalTest, ACompleteRunComesBackWithItsBackupsAndNoRecords)
{
    const std::vector<std::string> backups = {"C:\\WINDOWS\\is-AAAAA.tmp", "C:\\Program Files\\Kestrum\\is-BBBBB.tmp"};
    const TRunJournal read =
        DecodeRunJournal(EncodeCompleteRunJournal(SampleLog(), "C:\\Program Files\\Kestrum\\UNINST1.000", backups));
    EXPECT_TRUE(read.Complete);
    EXPECT_EQ(read.Backups, backups);
    EXPECT_EQ(read.Log.AppName, SampleLog().AppName);
    EXPECT_TRUE(read.Log.AdminInstall);
    EXPECT_EQ(read.Log.Count(), 0u);
    EXPECT_EQ(read.LogFile, "C:\\Program Files\\Kestrum\\UNINST1.000");

    const TRunJournal going = DecodeRunJournal(EncodeRunJournal(SampleLog(), ""));
    EXPECT_FALSE(going.Complete);
    EXPECT_TRUE(going.Backups.empty());
}

// 70000 bytes in one value push the record's data past 65535, yet the four-byte length fields of
// the journal carry it whole.
TEST(RunJournalTest, RecordsLongerThanTheUninstallLogTakesComeBackWhole)
{
    TUndoChanges log;
    TRegKeyTree tree;
    tree.Values.push_back({"Big", 3, TBytes(70000, 0xAB)});
    AddRegKeyTreeRestore(log, 0x80000002, "Software\\Kestrum", tree);
    ASSERT_GT(log.Records()[0].Data.size(), 65535u);
    ExpectSameLog(DecodeRunJournal(EncodeRunJournal(log, "")).Log, log);
}

TEST(RunJournalTest, LayoutIsLittleEndianFieldByField)
{
    TUndoChanges log;
    log.AppName = "A";
    log.Add(ukRemoveDir, {"D"}, 0x01020304);
    // The 8-byte signature, then a 4-byte name length of 1 and "A", an admin flag byte of 0, and a
    // 4-byte path length of 2 with "LF".
    const TBytes header = {'l', 'e', 'x', 'r', 'u', 'n', '1', 0x1A, 1, 0, 0, 0, 'A', 0, 2, 0, 0, 0, 'L', 'F'};
    TBytes going = header;
    // State byte 0, backup count 0, record count 1, then the kind byte, Extra 0x01020304 as 04 03
    // 02 01, a data length of 2 and "D\0".
    going.insert(going.end(), {0, 0, 0, 0, 0, 1, 0, 0, 0, ukRemoveDir, 4, 3, 2, 1, 2, 0, 0, 0, 'D', 0});
    EXPECT_EQ(EncodeRunJournal(log, "LF"), going);
    TBytes complete = header;
    // State byte 1, backup count 2, "B" and "CD" each with a 4-byte length, then a record count of
    // 0.
    complete.insert(complete.end(), {1, 2, 0, 0, 0, 1, 0, 0, 0, 'B', 2, 0, 0, 0, 'C', 'D', 0, 0, 0, 0});
    EXPECT_EQ(EncodeCompleteRunJournal(log, "LF", {"B", "CD"}), complete);
}

TEST(RunJournalTest, OnlyItsSignatureMakesAJournal)
{
    EXPECT_TRUE(LooksLikeRunJournal(EncodeRunJournal(TUndoChanges(), "")));
    // The seven signature bytes without their last byte are not enough.
    EXPECT_FALSE(LooksLikeRunJournal({'l', 'e', 'x', 'r', 'u', 'n', '1'}));
    EXPECT_FALSE(LooksLikeRunJournal({'u', '1', '0', '9', '-', '3', '2', 0x1A, 0, 0}));
}

// Each way a journal can be damaged: every prefix of a good one, and one
// with each kind of field spoilt.
TEST(RunJournalTest, DamageIsRefused)
{
    // Every strict prefix of a good journal must throw, down to the empty one.
    const TBytes good = EncodeRunJournal(SampleLog(), "C:\\App\\UNINST1.000");
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_THROW(DecodeRunJournal(TBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size))),
                     ERunJournalDamaged)
            << size;

    TBytes longer = good;
    longer.push_back(0);
    TBytes badFlag = good;
    // Signature (8), name length (4) and name bytes: this lands on the admin flag, which must be 0
    // or 1.
    const std::size_t flagAt = 8 + 4 + SampleLog().AppName.size();
    badFlag[flagAt] = 2;
    TBytes hugeCount = EncodeRunJournal(TUndoChanges(), "");
    // The last byte of an empty journal is the top byte of its 4-byte record count.
    hugeCount[hugeCount.size() - 1] = 0xFF;
    TBytes badState = good;
    // Past the admin flag, the path length and the path sits the state byte, which here becomes 2.
    badState[flagAt + 1 + 4 + std::string("C:\\App\\UNINST1.000").size()] = 2;
    TBytes hugeBackupCount = EncodeCompleteRunJournal(TUndoChanges(), "", {"B"});
    // With an empty name and path, offset 8 + 4 + 1 + 4 is the state byte, and the three bytes
    // after it reach the top byte of the backup count, giving 0x10000001 backups.
    hugeBackupCount[8 + 4 + 1 + 4 + 1 + 3] = 0x10;
    // A run that goes on naming a backup: the state byte of a complete one
    // cleared.
    TBytes goingWithBackup = EncodeCompleteRunJournal(TUndoChanges(), "", {"B"});
    goingWithBackup[8 + 4 + 1 + 4] = 0;
    // A complete run holding a record: the state byte of one that goes on
    // set.
    TBytes completeWithRecord = EncodeRunJournal(SampleLog(), "");
    completeWithRecord[flagAt + 1 + 4] = 1;
    TUndoChanges unstrung;
    // Stored under another kind, then, through the kind byte, turned into a file-removal record
    // whose data is a single byte with no terminating zero.
    unstrung.AddRaw(ukRemoveFile + 100, reinterpret_cast<const uint8_t*>("x"), 0, 1);
    TBytes badRecord = EncodeRunJournal(unstrung, "");
    // Behind the kind: Extra, the data's length and the one byte of data.
    badRecord[badRecord.size() - 1 - 4 - 4 - 1] = ukRemoveFile;
    const TBytes cases[] = {longer,   badFlag,         hugeCount,       badRecord,
                            badState, hugeBackupCount, goingWithBackup, completeWithRecord};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_THROW(DecodeRunJournal(cases[i]), ERunJournalDamaged) << i;
}

// Whose a damaged journal is: known once its name is whole.
TEST(RunJournalTest, TheApplicationsNameIsReadBeforeAnyDamage)
{
    const TBytes good = EncodeRunJournal(SampleLog(), "C:\\App\\UNINST1.000");
    const std::size_t nameEnd = 8 + 4 + SampleLog().AppName.size();
    // Sizes run up to and including the whole journal; the name is expected from the first size
    // that holds its last byte.
    for (std::size_t size = 0; size <= good.size(); ++size) {
        const std::optional<std::string> name =
            RunJournalAppName(TBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)));
        if (size < nameEnd)
            EXPECT_EQ(name, std::nullopt) << size;
        else
            EXPECT_EQ(name, SampleLog().AppName) << size;
    }
    // Eight bytes that are not the journal's signature, followed by a zero name length, give no
    // name.
    EXPECT_EQ(RunJournalAppName({'u', '1', '0', '9', '-', '3', '2', 0x1A, 0, 0, 0, 0}), std::nullopt);
}

TEST(RunJournalTest, TheUninstallLogHoldsTheJournalsRemovalLastOrNotAtAll)
{
    const TUndoChanges log = SampleLog();
    const std::string journal = "C:\\WINDOWS\\is-ABCDE.jnl";
    // With true, the journal's removal moves from first to last, the other three records shift
    // down by one, and the count is unchanged.
    const TUndoChanges kept = UninstallLogOf(log, journal, true);
    EXPECT_EQ(kept.AppName, log.AppName);
    EXPECT_EQ(kept.AdminInstall, log.AdminInstall);
    ASSERT_EQ(kept.Count(), log.Count());
    for (std::size_t i = 1; i < log.Count(); ++i)
        EXPECT_EQ(kept.Records()[i - 1].Data, log.Records()[i].Data) << i;
    EXPECT_EQ(kept.Records().back().RecordString(0), journal);

    // With false, the journal's removal is dropped, so RemoveDir comes first.
    const TUndoChanges left = UninstallLogOf(log, journal, false);
    ASSERT_EQ(left.Count(), log.Count() - 1);
    EXPECT_EQ(left.Records().front().Kind, ukRemoveDir);

    // A file moved aside, which an uninstall cannot put back, it deletes.
    TUndoChanges replaced = log;
    AddFileRestore(replaced, "C:\\Kestrum\\is-B1.tmp", "C:\\Kestrum\\old.txt");
    replaced.Add(ukRemoveFile, {"C:\\Kestrum\\old.txt", ""}, ufExisted);
    // replaced holds 6 records. In the result, RemoveDir, the value restore and RegRemoveValue
    // fill indexes 0 to 2. The file restore at index 3 becomes a plain ukRemoveFile of the backup
    // with Extra 0 and an empty second string. Index 4 is the removal that followed it, unchanged,
    // and index 5 is the journal.
    const TUndoChanges deleting = UninstallLogOf(replaced, journal, true);
    ASSERT_EQ(deleting.Count(), replaced.Count());
    const TUndoRecord& backup = deleting.Records()[log.Count() - 1];
    EXPECT_EQ(backup.Kind, ukRemoveFile);
    EXPECT_EQ(backup.Extra, 0u);
    EXPECT_EQ(backup.RecordString(0), "C:\\Kestrum\\is-B1.tmp");
    EXPECT_EQ(backup.RecordString(1), "");
    EXPECT_EQ(deleting.Records()[log.Count()].Data, replaced.Records()[log.Count() + 1].Data);
    EXPECT_EQ(deleting.Records().back().RecordString(0), journal);

    // Once a completed run has dropped it, or for another journal, the log
    // is written as it is.
    const TUndoChanges other = UninstallLogOf(log, "C:\\WINDOWS\\is-OTHER.jnl", true);
    ASSERT_EQ(other.Count(), log.Count());
    EXPECT_EQ(other.Records().front().RecordString(0), journal);
    EXPECT_EQ(UninstallLogOf(log, "", false).Count(), log.Count());
}

// The journal is written again only when the log's revision moved: every
// change of the records moves it, and nothing else does.
TEST(RunJournalTest, TheLogsRevisionMovesWithEveryChangeOfItsRecords)
{
    TUndoChanges log = SampleLog();
    std::vector<uint64_t> seen{log.Revision()};
    // Notes the current revision and reports whether it differs from the one noted before.
    const auto moved = [&] {
        const bool differs = log.Revision() != seen.back();
        seen.push_back(log.Revision());
        return differs;
    };
    // Renaming and reading the records leave the revision as it was.
    log.AppName = "renamed";
    (void)log.Records();
    EXPECT_FALSE(moved());
    log.Add(ukRemoveDir, {"D"}, 0);
    EXPECT_TRUE(moved());
    log.Remove(1);
    EXPECT_TRUE(moved());
    // After Remove(1) takes out RemoveDir, index 1 holds the value restore that followed it.
    EXPECT_EQ(log.Records()[1].Kind, ukRestoreRegValue) << "Remove takes out one record, the rest keep their order";
    // Keeps the records before index 2 and drops the rest.
    log.DropFrom(2);
    EXPECT_TRUE(moved());
    EXPECT_EQ(log.Count(), 2u);
    log.Clear();
    EXPECT_TRUE(moved());
}

} // namespace
