/*
 * Keeps the one journal pointer and a flag that is set while the journal writes. A TJournalWrites
 * guard sets the flag around BeforeChange and restores the earlier value afterwards.
 */
#include "ChangeJournalWin.h"

namespace {

TChangeJournal* Journal = nullptr;
bool Writing = false;

} // namespace

void SetChangeJournal(TChangeJournal* journal)
{
    Journal = journal;
}

bool JournalBeforeChange()
{
    if (Writing)
        return true;
    if (!Journal)
        return false;
    TJournalWrites writes;
    Journal->BeforeChange();
    return false;
}

TJournalWrites::TJournalWrites() : WasWriting(Writing)
{
    Writing = true;
}

TJournalWrites::~TJournalWrites()
{
    Writing = WasWriting;
}
