/*
 * Saves, loads and settles the uninstall log on disk. A save passes the encoded bytes to a write
 * that replaces the old file. A load reads through a data file over a shared-read handle and
 * appends the records. SettleCutLogSave must run before a load, so that a save cut short leaves a
 * log under the file's own name.
 */
#include "UndoLogFileWin.h"

#include <windows.h>

#include "CmnFunc2.h"
#include "CmnFunc2Win.h"
#include "DataFile.h"
#include "FileApiWin.h"
#include "FileReplaceWin.h"
#include "HandleFileWin.h"
#include "LogFileChoice.h"
#include "SysErrorWin.h"
#include "UndoLog.h"

void SaveUndoLogToFile(const TUndoChanges& log, const std::string& fileName)
{
    WriteFileReplacing(fileName, EncodeUndoLog(log));
}

void LoadUndoLogFromFile(TUndoChanges& log, const std::string& fileName, const TUndoTexts& texts)
{
    // Nobody may change the log while it is read.
    HANDLE handle = CreateFile936(fileName, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE)
        RaiseSysError(GetLastError());
    THandleDataFile file(handle);
    ReadUndoLog(file, fileName, texts.DamagedLog, log);
}

void SettleCutLogSave(const std::string& fileName)
{
    const std::string replacement = ReplacementFileName(fileName);
    const std::string aside = AsideFileName(fileName);
    TLogFilesFound found;
    found.Log = PathExists(fileName);
    // The replacement's bytes are read only when the log itself is missing, since LogFileToTake
    // looks at them only in that case.
    if (!found.Log && PathExists(replacement))
        found.Replacement = ReadWholeFile(replacement);
    found.Aside = PathExists(aside);
    const TLogFileSource source = LogFileToTake(found);
    // For Log or None, nothing is moved.
    if (source == TLogFileSource::Replacement || source == TLogFileSource::Aside) {
        const std::string& from = source == TLogFileSource::Replacement ? replacement : aside;
        if (!MoveFile936(from, fileName))
            RaiseSysError(from, GetLastError());
    }
    // Whatever was chosen, an aside file still present afterwards is deleted. When the aside file
    // was the one moved in, it no longer exists here.
    if (PathExists(aside) && !DeleteFile936(aside))
        RaiseSysError(aside, GetLastError());
}
