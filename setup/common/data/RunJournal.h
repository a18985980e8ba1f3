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
//   u32    record count; then each record as u8 kind, u32 Extra and a text
//          (its data)
//
// where a text is a u32 length and that many bytes.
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
};

std::vector<uint8_t> EncodeRunJournal(const TUndoChanges& log, const std::string& logFile);

// Whether the bytes begin as a journal does; anything else is none of the
// journal's business.
bool LooksLikeRunJournal(const std::vector<uint8_t>& bytes);

// The application a journal's bytes name, when they begin as a journal and
// hold its name whole, whether or not the rest is damaged: whose it is.
std::optional<std::string> RunJournalAppName(const std::vector<uint8_t>& bytes);

// Raises ERunJournalDamaged for bytes that are cut short, run on, or hold a
// record no log could hold.
TRunJournal DecodeRunJournal(const std::vector<uint8_t>& bytes);

// The uninstall log as it is written beside the journal `journal`: the
// journal's removal, at the head of the run's records, goes to their end
// (`keepJournalRecord`), so that an uninstall takes the journal away first,
// since once an uninstall has begun the next setup must not take the run
// back as well; or it is left out, for a rollback, which takes the journal
// away itself, and whose log must go once only folder removals are left.
TUndoChanges UninstallLogOf(const TUndoChanges& log, const std::string& journal, bool keepJournalRecord);
