/*
 * Turns an undo record into one line of text naming its operation and its targets, and reports
 * those lines while an undo run drops records. Shapes is indexed by record kind and gives, for
 * each kind, the operation name, how many leading record strings to show, and whether the first
 * one is prefixed with the registry root taken from record.Extra. TStepReportingCheckpoint copies
 * the log's records when it is built. At each checkpoint it reports, from the back, the records
 * the run no longer holds, then passes the checkpoint on.
 */
#include "UndoStepText.h"

#include "UndoRules.h"

#include <iterator>

namespace {

struct TStepShape {
    const char* Operation;
    // The record's leading strings that name what the step acts on.
    std::size_t Names;
    // When set, the first name is prefixed with the root name of record.Extra and a backslash.
    bool RegistryRoot;
};

// By kind: the record kinds are numbered from 0 without gaps.
constexpr TStepShape Shapes[] = {
    {"RemoveDir", 1, false},          {"RemoveFile", 1, false},         {"RemoveProgmanEntry", 2, false},
    {"IniRemoveKey", 3, false},       {"IniRemoveSection", 2, false},   {"RegRemoveKeyTree", 1, true},
    {"RegBlankDefault", 1, true},     {"RegRemoveKeyIfEmpty", 1, true}, {"RegRemoveValue", 2, true},
    {"RestoreFile", 2, false},        {"RestoreAttributes", 1, false},  {"RestoreRegValue", 2, true},
    {"RestoreRegKeyTree", 1, true},   {"RestoreIniValue", 3, false},    {"RestoreIniSection", 2, false},
    {"RestoreSharedCount", 1, false}, {"RollbackRemove", 1, false},     {"RestoreProgmanItem", 2, false},
};
// Adding a record kind without adding its shape stops the build here.
static_assert(std::size(Shapes) == LastRollbackKind + 1u, "a shape for every kind");

TStepShape ShapeOf(uint8_t kind)
{
    // A kind past the end of the table shows as "Unknown" with no names, instead of being read out
    // of range.
    return kind < std::size(Shapes) ? Shapes[kind] : TStepShape{"Unknown", 0, false};
}

} // namespace

std::string UndoStepText(const TUndoRecord& record)
{
    const TStepShape shape = ShapeOf(record.Kind);
    std::string text = shape.Operation;
    for (std::size_t n = 0; n < shape.Names; ++n) {
        // For example, RegRemoveValue with Extra 0x80000001 and the strings "Software\X" and
        // "Path" gives "RegRemoveValue HKEY_CURRENT_USER\Software\X | Path".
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
{}

bool TStepReportingCheckpoint::StepDone(const TUndoChanges& remaining)
{
    // Records beyond remaining.Count() count as done since the last call. One checkpoint may
    // report several of them, the last one first.
    while (Records.size() > remaining.Count()) {
        Report(UndoStepText(Records.back()));
        Records.pop_back();
    }
    // With no inner checkpoint this returns true; otherwise the inner checkpoint's answer is
    // returned.
    return Inner == nullptr || Inner->StepDone(remaining);
}
