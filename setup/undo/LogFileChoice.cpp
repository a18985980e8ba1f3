/*
 * Chooses which file to keep after a log save was cut short. A replacement counts only when the
 * ordinary log reader reads it through without raising EUndoLogDamaged or EInOutError.
 */
#include "LogFileChoice.h"

#include "DataFile.h"
#include "MemoryFile.h"
#include "UndoLog.h"

TLogFileSource LogFileToTake(const TLogFilesFound& found)
{
    if (found.Log)
        return TLogFileSource::Log;
    // A replacement that does not read as a whole log is passed over in favour of the old log set
    // aside.
    if (found.Replacement && IsWholeUndoLog(*found.Replacement))
        return TLogFileSource::Replacement;
    return found.Aside ? TLogFileSource::Aside : TLogFileSource::None;
}

bool IsWholeUndoLog(const std::vector<uint8_t>& bytes)
{
    TMemoryDataFile file(bytes);
    TUndoChanges log;
    try {
        // Only whether it is damaged counts, not the text that would say so.
        ReadUndoLog(file, "", "%s", log);
        return true;
    } catch (const EUndoLogDamaged&) {
        return false;
    } catch (const EInOutError&) {
        return false;
    }
}
