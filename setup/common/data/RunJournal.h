// The journal of an installation run: every record its rollback would undo,
// in order, those only a rollback knows included, written ahead of each
// change beside the machine, so that a run ended before its end, however it
// ended, can still be taken back by the next setup. The uninstall log cannot
// hold them: its format has no place for backups and values to put back.
// Little-endian:
//
//   8      signature "lexrun1" and 0x1A
//   text   the application name (the log's AppName)
//   u8     1 when the installation ran with administrative rights
//   text   the uninstall log file the run keeps in step, or empty
//   u8     0 while the run goes on, 1 once it is complete
//   u32    backup count; then each backup as a text (its file name)
//   u32    record count; then each record as u8 kind, u32 Extra and a text
//          (its data)
//
// where a text is a u32 length and that many bytes. A run that goes on has
// records and no backups; a complete run has nothing left to take back, only
// the files it moved aside to delete, and so backups and no records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Error.h"
#include "Undo.h"

// Bytes no journal writer made.
class ERunJournalDamaged : public EError {
public:
    using EError::EError;
};

struct TRunJournal {
    // The records, with the application name and administrator flag.
    TUndoChanges Log;
    // The uninstall log file that follows the run; empty when none does yet.
    std::string LogFile;
    // The run has made its last change: it is kept, and only the files it
    // moved aside are still to delete.
    bool Complete = false;
    std::vector<std::string> Backups;
};

// The journal of a run that goes on.
std::vector<uint8_t> EncodeRunJournal(const TUndoChanges& log, const std::string& logFile);
// The journal of a complete run: the log gives the application's name and
// rights; its records, which nothing takes back any more, are left out.
std::vector<uint8_t> EncodeCompleteRunJournal(const TUndoChanges& log, const std::string& logFile,
                                              const std::vector<std::string>& backups);

// Whether the bytes begin as a journal does; anything else is none of the
// journal's business.
bool LooksLikeRunJournal(const std::vector<uint8_t>& bytes);

// The application a journal's bytes name, when they begin as a journal and
// hold its name whole, whether or not the rest is damaged: whose it is.
std::optional<std::string> RunJournalAppName(const std::vector<uint8_t>& bytes);

// Raises ERunJournalDamaged for bytes that are cut short, run on, hold a
// record no log could hold, or mix the two states.
TRunJournal DecodeRunJournal(const std::vector<uint8_t>& bytes);

// The uninstall log as it is written beside the journal `journal`: the
// journal's removal, at the head of the run's records, goes to their end
// (`keepJournalRecord`), so that an uninstall takes the journal away first,
// since once an uninstall has begun the next setup must not take the run
// back as well; or it is left out, for a rollback, which takes the journal
// away itself, and whose log must go once only folder removals are left.
// A file the run moved aside, which only a rollback puts back, is named
// there for deletion, as the run's end deletes it: an uninstall, which puts
// nothing back, takes it away with the file that replaced it.
TUndoChanges UninstallLogOf(const TUndoChanges& log, const std::string& journal, bool keepJournalRecord);
