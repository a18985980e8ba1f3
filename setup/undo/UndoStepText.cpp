#include "UndoStepText.h"

#include "UndoRules.h"

namespace {

struct TStepShape {
    const char* Operation;
    // The record's leading strings that name what the step acts on.
    std::size_t Names;
    bool RegistryRoot;
};

TStepShape ShapeOf(uint8_t kind)
{
    switch (kind) {
    case ukRemoveDir: return {"RemoveDir", 1, false};
    case ukRemoveFile: return {"RemoveFile", 1, false};
    case ukRemoveProgmanEntry: return {"RemoveProgmanEntry", 2, false};
    case ukIniRemoveKey: return {"IniRemoveKey", 3, false};
    case ukIniRemoveSection: return {"IniRemoveSection", 2, false};
    case ukRegRemoveKeyTree: return {"RegRemoveKeyTree", 1, true};
    case ukRegBlankDefault: return {"RegBlankDefault", 1, true};
    case ukRegRemoveKeyIfEmpty: return {"RegRemoveKeyIfEmpty", 1, true};
    case ukRegRemoveValue: return {"RegRemoveValue", 2, true};
    case ukRestoreFile: return {"RestoreFile", 2, false};
    case ukRestoreAttributes: return {"RestoreAttributes", 1, false};
    case ukRestoreRegValue: return {"RestoreRegValue", 2, true};
    case ukRestoreRegKeyTree: return {"RestoreRegKeyTree", 1, true};
    case ukRestoreIniValue: return {"RestoreIniValue", 3, false};
    case ukRestoreIniSection: return {"RestoreIniSection", 2, false};
    case ukRestoreSharedCount: return {"RestoreSharedCount", 1, false};
    case ukRollbackRemove: return {"RollbackRemove", 1, false};
    default: return {"Unknown", 0, false};
    }
}

} // namespace

std::string UndoStepText(const TUndoRecord& record)
{
    const TStepShape shape = ShapeOf(record.Kind);
    std::string text = shape.Operation;
    for (std::size_t n = 0; n < shape.Names; ++n) {
        text += n == 0 ? " " : " | ";
        if (n == 0 && shape.RegistryRoot)
            text += RegistryRootName(record.Extra) + "\\";
        text += record.RecordString(n);
    }
    return text;
}

TStepReportingCheckpoint::TStepReportingCheckpoint(const TUndoChanges& log, TUndoCheckpoint* inner,
                                                   std::function<void(const std::string&)> report)
    : Records(log.Records()), Inner(inner), Report(std::move(report))
{
}

bool TStepReportingCheckpoint::StepDone(const TUndoChanges& remaining)
{
    while (Records.size() > remaining.Count()) {
        Report(UndoStepText(Records.back()));
        Records.pop_back();
    }
    return Inner == nullptr || Inner->StepDone(remaining);
}
