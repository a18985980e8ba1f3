#include "UndoLogFileWin.h"

#include <windows.h>

#include "CmnFunc2Win.h"
#include "DataFile.h"
#include "FileReplaceWin.h"
#include "HandleFileWin.h"
#include "SysErrorWin.h"
#include "UndoLog.h"

void SaveUndoLogToFile(const TUndoChanges& log, const std::string& fileName)
{
    WriteFileReplacing(fileName, EncodeUndoLog(log));
}

void LoadUndoLogFromFile(TUndoChanges& log, const std::string& fileName, const TUndoTexts& texts)
{
    // Nobody may change the log while it is read.
    HANDLE handle = CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        RaiseSysError(GetLastError());
    THandleDataFile file(handle);
    ReadUndoLog(file, fileName, texts.DamagedLog, log);
}
