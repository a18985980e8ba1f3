// The installation run's journal (RunJournal.h) in the Windows folder and,
// once an uninstall command may name it, the uninstall log beside the
// program: both written ahead of every change while the run goes on, and
// kept in step with a rollback, so that a run ended at any point is undone by
// the next setup (the journal) or by its uninstall (the log).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ChangeJournalWin.h"
#include "LogCheckpointWin.h"
#include "Undo.h"

// Journals are found by this pattern in the Windows folder; the name is
// is-XXXXX.jnl, one no file has yet.
inline constexpr const char* RunJournalPattern = "is-*.jnl";
inline constexpr const char* RunJournalExtension = ".jnl";
// A journal's new contents while they are written, beside it.
inline constexpr const char* RunJournalNewPattern = "is-*.~nl";

// The journal and the log file kept in step with a rollback: after each step
// they hold exactly what is left to undo.
class TJournalRollback : public TUndoCheckpoint {
public:
    // No journal (empty) once a completed run has deleted it.
    TJournalRollback(std::string journal, std::string logFile);
    bool StepDone(const TUndoChanges& remaining) override;
    // The rollback is over: the log file goes, should it still be there.
    void End();

private:
    std::string Journal;
    std::string LogFile;
    std::optional<TLogCheckpoint> LogCheckpoint;
};

class TRunJournalWin : public TChangeJournal {
public:
    // Names the journal, logs its removal as the very first record (a
    // rollback takes it away last; the uninstall log holds it last, so
    // there it goes first), writes it, and from now on keeps it ahead of
    // each change.
    TRunJournalWin(TUndoChanges& log, const std::string& winDir);
    ~TRunJournalWin() override;
    TRunJournalWin(const TRunJournalWin&) = delete;
    TRunJournalWin& operator=(const TRunJournalWin&) = delete;

    // From now on the uninstall log file follows the run too.
    void KeepLogFile(const std::string& logFile);
    void BeforeChange() override;

    // A rollback follows: nothing more is written ahead.
    TJournalRollback StartRollback();

    // The uninstall log as it is written beside the journal: it names the
    // files moved aside and the journal for deletion, so that an uninstall
    // after a run ended anywhere takes them away too. Once the run has
    // deleted them this only costs the uninstall files that are not there.
    TUndoChanges UninstallLog() const;

    // The run has made its last change: the journal says so, naming the
    // backups, and nothing is taken back from here on. Then the backups go,
    // each on its own, and the journal with its record. Returns what could
    // not be deleted now, backups or the journal, which the next setup would
    // delete as well: the end of setup deletes it, or the next restart.
    std::vector<std::string> Finish(const std::vector<std::string>& backups);

private:
    void Write();

    TUndoChanges& Log;
    std::string File;
    std::string LogFile;
    uint64_t WrittenRevision = 0;
};

// What the next setup does first: every journal of this application that a
// run left behind is rolled back, the user told once; one that says its run
// was complete only has the backups it names deleted, and goes, unsaid.
// Journals of other applications, and files that are no journals, are left
// alone.
void FinishInterruptedRuns(const std::string& winDir, const std::string& appName);
