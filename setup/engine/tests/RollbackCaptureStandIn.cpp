// Until the capture of what a change replaces is built, its records are
// added without their contents, so that the order of the log can be tested.
#include "RollbackCaptureWin.h"

void LogFileRestore(TUndoChanges& log, const std::string&, const std::string&)
{
    log.Add(ukRestoreFile, {}, 0);
}

void LogAttributesRestore(TUndoChanges& log, const std::string&, DWORD)
{
    log.Add(ukRestoreAttributes, {}, 0);
}

void LogRegValueRestore(TUndoChanges& log, HKEY, const std::string&, const std::string&)
{
    log.Add(ukRestoreRegValue, {}, 0);
}

void LogRegKeyTreeRestore(TUndoChanges& log, HKEY, const std::string&)
{
    log.Add(ukRestoreRegKeyTree, {}, 0);
}

void LogIniValueRestore(TUndoChanges& log, const std::string&, const std::string&, const std::string&)
{
    log.Add(ukRestoreIniValue, {}, 0);
}

void LogIniSectionRestore(TUndoChanges& log, const std::string&, const std::string&)
{
    log.Add(ukRestoreIniSection, {}, 0);
}

void LogSharedCountRestore(TUndoChanges& log, const std::string&)
{
    log.Add(ukRestoreSharedCount, {}, 0);
}
