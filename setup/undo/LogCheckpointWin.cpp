/*
 * StepDone rewrites the log with the remaining records, or deletes it once only folder removals
 * remain. After the log is deleted or lost, it stops touching the file.
 */
#include "LogCheckpointWin.h"

#include <windows.h>

#include <new>

#include "FileApiWin.h"
#include "UndoLogFileWin.h"
#include "UninstText.h"

bool TLogCheckpoint::StepDone(const TUndoChanges& remaining)
{
    // After deletion every step returns true; after a lost log every step returns false.
    if (Deleted || LostLog)
        return !LostLog;
    try {
        if (OnlyFolderRemovalsLeft(remaining))
            DeleteLog();
        else
            SaveUndoLogToFile(remaining, FileName);
    } catch (const std::bad_alloc&) {
        // Out of memory is passed on, while other write failures only mark the log as lost.
        throw;
    } catch (const std::exception&) {
        LostLog = true;
        OnFailure();
    }
    return !LostLog;
}

bool TLogCheckpoint::DeleteLog()
{
    if (!Deleted)
        Deleted = DeleteFile936(FileName) || GetLastError() == ERROR_FILE_NOT_FOUND;
    return Deleted;
}
