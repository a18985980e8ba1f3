// The uninstall log on disk.
#pragma once

#include <string>

#include "Undo.h"

// Writes the log file so that it is never lost nor half-written: a new file
// beside the old one takes its place in one step. Raises EInOutError.
void SaveUndoLogToFile(const TUndoChanges& log, const std::string& fileName);

// Reads a log file, others denied writing to it meanwhile, and appends its
// records. Raises EUndoLogDamaged with the damaged-file text of `texts`, or
// EInOutError when the file cannot be read or ends early.
void LoadUndoLogFromFile(TUndoChanges& log, const std::string& fileName, const TUndoTexts& texts);

// Before the log is read: where a save of it was cut short on the 95 family
// and left nothing under its name, the file that holds it (LogFileChoice.h)
// takes its name, and the old log left aside goes. Raises EInOutError when
// a file cannot be moved or deleted.
void SettleCutLogSave(const std::string& fileName);
