// What a run log says about each undo step: the operation and its target.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Undo.h"

// "RemoveFile C:\App\lexmeter.exe", "RegRemoveValue HKEY_LOCAL_MACHINE\Key | Name",
// "IniRemoveKey win.ini | Section | Key": the record's kind and the
// names it acts on, never the values a rollback would put back.
std::string UndoStepText(const TUndoRecord& record);

// Tells `report` of each step of an undo run as the run drops its record,
// and passes the checkpoint on to the one that keeps the log file in step.
class TStepReportingCheckpoint : public TUndoCheckpoint {
public:
    TStepReportingCheckpoint(const TUndoChanges& log, TUndoCheckpoint* inner,
                             std::function<void(const std::string&)> report);
    bool StepDone(const TUndoChanges& remaining) override;

private:
    std::vector<TUndoRecord> Records;
    TUndoCheckpoint* Inner;
    std::function<void(const std::string&)> Report;
};
