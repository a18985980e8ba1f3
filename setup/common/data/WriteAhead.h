// One change of the machine with its undo written ahead: the records that
// take it back are added to the log first, so that the run's journal has
// them on disk before the change is made (ChangeJournalWin.h). A change that
// fails takes them along.
#pragma once

#include <cstddef>

#include "Undo.h"

template <class LogAhead, class Change>
decltype(auto) LoggedAhead(TUndoChanges& log, LogAhead logAhead, Change change)
{
    const std::size_t logged = log.Count();
    logAhead(log);
    try {
        return change();
    } catch (...) {
        log.DropFrom(logged);
        throw;
    }
}
