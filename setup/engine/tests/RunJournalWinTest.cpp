// What the next setup finds of a run that a power cut ended while it wrote
// its journal: the new contents beside the journal, or, on the 95 family,
// only those; and of a run ended once complete.
#include "RunJournalWin.h"

#include <gtest/gtest.h>

#include <fstream>

#include "BoxWatchWin.h"
#include "CmnFunc2.h"
#include "CmnFunc2Win.h"
#include "FormatText.h"
#include "Msgs.h"
#include "RunJournal.h"
#include "ScratchFolderWin.h"

namespace {

constexpr const char* AppName = "Lexigage Journal";

std::string JournalBytes(const std::string& appName, const std::string& journal,
                         const std::vector<std::string>& madeFiles)
{
    TUndoChanges log;
    log.AppName = appName;
    log.Add(ukRemoveFile, {journal, ""}, 0);
    for (const std::string& file : madeFiles)
        log.Add(ukRemoveFile, {file, ""}, 0);
    const std::vector<uint8_t> bytes = EncodeRunJournal(log, "");
    return {bytes.begin(), bytes.end()};
}

std::string CompleteJournalBytes(const std::string& appName, const std::vector<std::string>& backups,
                                 const std::string& logFile)
{
    TUndoChanges log;
    log.AppName = appName;
    const std::vector<uint8_t> bytes = EncodeCompleteRunJournal(log, logFile, backups);
    return {bytes.begin(), bytes.end()};
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The box the settling of interrupted runs shows, answered OK.
TBoxSeen FinishRunsAnsweringOk(const std::string& winDir)
{
    TBoxSeen seen;
    ShowAndAnswer(
        [&] {
            FinishInterruptedRuns(winDir, AppName);
            return 0;
        },
        IDOK, seen);
    return seen;
}

TEST(InterruptedRuns, AJournalWriteCutShortLeavesNothingAndTheRunIsTakenBack)
{
    enum class TCut { BeforeTheMove, BetweenTheMoves, FirstWriteOfAnother };
    const struct {
        const char* Case;
        TCut Cut;
    } rows[] = {
        {"cut before the new contents took the journal's place", TCut::BeforeTheMove},
        {"cut between the 95 family's two moves", TCut::BetweenTheMoves},
        {"the first write of another run cut short", TCut::FirstWriteOfAnother},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Case);
        TScratchFolder winDir("journal");
        const std::string made = winDir.File("made.txt");
        const std::string kept = winDir.File("kept.txt");
        const std::string journal = winDir.Path + "\\is-AAAAA.jnl";
        const std::string newContents = winDir.Path + "\\is-AAAAA.~nl";
        // Written ahead of kept.txt's change, which was not made.
        const std::string ahead = JournalBytes(AppName, journal, {made, kept});
        switch (row.Cut) {
        case TCut::BeforeTheMove:
            WriteBytes(journal, JournalBytes(AppName, journal, {made}));
            WriteBytes(newContents, ahead);
            break;
        case TCut::BetweenTheMoves:
            WriteBytes(newContents, JournalBytes(AppName, journal, {made}));
            WriteBytes(AsideFileName(journal), JournalBytes(AppName, journal, {}));
            break;
        case TCut::FirstWriteOfAnother:
            WriteBytes(journal, JournalBytes(AppName, journal, {made}));
            WriteBytes(winDir.Path + "\\is-BBBBB.~nl", ahead.substr(0, ahead.size() / 2));
            break;
        }
        // Another application's run, cut short too, waits for its own setup.
        const std::string other = JournalBytes("Lexigage Other", winDir.Path + "\\is-CCCCC.jnl", {kept});
        WriteBytes(winDir.Path + "\\is-CCCCC.jnl", other);
        WriteBytes(winDir.Path + "\\is-CCCCC.~nl", other);
        WriteBytes(winDir.Path + "\\is-DDDDD.~nl", other);

        const TBoxSeen seen = FinishRunsAnsweringOk(winDir.Path);
        EXPECT_EQ(seen.Text, Msgs::InterruptedRunUndone);
        EXPECT_FALSE(PathExists(made));
        EXPECT_EQ(winDir.Entries(),
                  (std::vector<std::string>{"is-CCCCC.jnl", "is-CCCCC.~nl", "is-DDDDD.~nl", "kept.txt"}));
    }
}

// A journal's writes are whole before they take its place: one that is
// damaged all the same cannot be taken back, and must not stop setup.
TEST(InterruptedRuns, ADamagedJournalOfOursIsToldOnceAndNoOtherIsTouched)
{
    TScratchFolder winDir("journal");
    const std::string made = winDir.File("made.txt");
    const std::string ours = winDir.Path + "\\is-AAAAA.jnl";
    const std::string oursBytes = JournalBytes(AppName, ours, {made});
    WriteBytes(ours, oursBytes.substr(0, oursBytes.size() - 1));
    const std::string other = JournalBytes("Lexigage Other", winDir.Path + "\\is-CCCCC.jnl", {made});
    WriteBytes(winDir.Path + "\\is-CCCCC.jnl", other.substr(0, other.size() - 1));
    // Cut inside the name: whose it is cannot be told.
    WriteBytes(winDir.Path + "\\is-DDDDD.jnl", oursBytes.substr(0, 14));

    const TBoxSeen seen = FinishRunsAnsweringOk(winDir.Path);
    EXPECT_EQ(seen.Text, FormatText(Msgs::InterruptedRunDamaged, {ours}));
    EXPECT_TRUE(PathExists(made)) << "what it held cannot be taken back";
    EXPECT_EQ(winDir.Entries(), (std::vector<std::string>{"is-CCCCC.jnl", "is-DDDDD.jnl", "made.txt"}))
        << "ours goes once told, so that the next setup starts";
}

// A run ended after its last change is kept: only the backups its journal
// names go (one is gone already), with the journal and what the 95 family's
// last write of it left aside, and nobody is asked or told. The damaged
// journal beside it shows the one box there is.
TEST(InterruptedRuns, ACompleteRunIsKeptAndOnlyItsBackupsAndJournalGo)
{
    TScratchFolder winDir("journal");
    const std::string placed = winDir.File("placed.txt");
    const std::string logFile = winDir.File("UNINST1.000");
    const std::string backup = winDir.File("is-B1.tmp");
    const std::string journal = winDir.Path + "\\is-AAAAA.jnl";
    WriteBytes(journal, CompleteJournalBytes(AppName, {backup, winDir.Path + "\\is-B2.tmp"}, logFile));
    WriteBytes(AsideFileName(journal), CompleteJournalBytes(AppName, {}, logFile));
    // Another application's complete run waits for its own setup.
    const std::string otherBackup = winDir.File("is-C1.tmp");
    WriteBytes(winDir.Path + "\\is-CCCCC.jnl", CompleteJournalBytes("Lexigage Other", {otherBackup}, ""));
    const std::string damaged = winDir.Path + "\\is-ZZZZZ.jnl";
    const std::string damagedBytes = JournalBytes(AppName, damaged, {});
    WriteBytes(damaged, damagedBytes.substr(0, damagedBytes.size() - 1));

    const TBoxSeen seen = FinishRunsAnsweringOk(winDir.Path);
    EXPECT_EQ(seen.Text, FormatText(Msgs::InterruptedRunDamaged, {damaged}));
    EXPECT_EQ(winDir.Entries(), (std::vector<std::string>{"UNINST1.000", "is-C1.tmp", "is-CCCCC.jnl", "placed.txt"}));
}

} // namespace
