// The installation run's journal (RunJournal.h) in the Windows folder and,
// once an uninstall command may name it, the uninstall log beside the
// program: both written ahead of every change while the run goes on, and
// kept in step with a rollback, so that a run ended at any point is undone by
// the next setup (the journal) or by its uninstall (the log).
#pragma once

#include <optional>
#include <string>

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

    // The run is complete: the journal goes, and its record with it. The
    // uninstall log still holds that record until it is saved again, which
    // only costs the uninstall a file that is not there.
    void Finish();

private:
    void Write(const TUndoChanges& log);

    TUndoChanges& Log;
    std::string File;
    std::string LogFile;
    uint64_t WrittenRevision = 0;
};

// What the next setup does first: every journal of this application that a
// run left behind is rolled back, the user told once. Journals of other
// applications, and files that are no journals, are left alone.
void FinishInterruptedRuns(const std::string& winDir, const std::string& appName);
