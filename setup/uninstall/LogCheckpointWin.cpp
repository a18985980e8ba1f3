/*
 * Each finished step either rewrites the log with the remaining records or deletes it, and a
 * deleted log is never written again.
 */
#include "LogCheckpointWin.h"

#include <windows.h>

#include "UndoLogFileWin.h"
#include "UninstText.h"

void TLogCheckpoint::StepDone(const TUndoChanges& remaining)
{
    if (Deleted)
        return;
    if (OnlyFolderRemovalsLeft(remaining))
        DeleteLog();
    else
        SaveUndoLogToFile(remaining, FileName);
}

bool TLogCheckpoint::DeleteLog()
{
    if (!Deleted)
        Deleted = DeleteFileA(FileName.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
    return Deleted;
}
