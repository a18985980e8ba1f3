// The write-ahead journal of a run that changes the machine: every change
// passes FaultStep right before its system call, and there the journal, when
// one is kept, is brought up to date first, so that what undoes the change is
// on disk before the change is made.
#pragma once

class TChangeJournal {
public:
    virtual ~TChangeJournal() = default;
    // Writes what has changed since the last call; raises when it cannot, and
    // then the change does not happen.
    virtual void BeforeChange() = 0;
};

// None (nullptr) while nothing is kept: a rollback keeps its own records.
void SetChangeJournal(TChangeJournal* journal);

// Brings the journal up to date. True while the journal itself writes: its
// own writes are bookkeeping, neither journalled nor steps of their own.
bool JournalBeforeChange();

// Marks the journal's own writes while it lives.
class TJournalWrites {
public:
    TJournalWrites();
    ~TJournalWrites();
    TJournalWrites(const TJournalWrites&) = delete;
    TJournalWrites& operator=(const TJournalWrites&) = delete;

private:
    bool WasWriting;
};
