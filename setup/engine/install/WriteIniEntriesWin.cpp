// The INI entries phase.
#include "CmnFunc2Win.h"
#include "EntryQuestionWin.h"
#include "FaultHookWin.h"
#include "FormatText.h"
#include "InstallPhasesWin.h"
#include "Msgs.h"
#include "RollbackCaptureWin.h"
#include "RollbackRecords.h"
#include "WriteAhead.h"

namespace {

struct TIniEntry {
    std::string File;
    std::string Section;
    std::string Key;
    std::string Value;
};

// Where the system keeps an INI file: a name without a full path lies in
// the Windows folder.
std::string IniFilePath(const std::string& file)
{
    const bool full = file.size() >= 2 && (file[1] == ':' || (file[0] == '\\' && file[1] == '\\'));
    return full ? file : WithBackslash(WindowsDir()) + file;
}

// What the entry changes, as it is now, so that a rollback puts it back
// also when the user ignores a failed write. A section the uninstall
// removes is kept whole.
void CaptureIniEntry(uint8_t flags, const TIniEntry& entry, TUndoChanges& log)
{
    // A file the write makes goes again on a rollback, after its entries:
    // taking them out would leave it behind, empty.
    if (!entry.File.empty() && !PathExists(IniFilePath(entry.File)))
        AddRollbackRemoval(log, IniFilePath(entry.File), rrFile);
    if ((flags & ifRemoveSectionAtUninstall) && !(flags & ifRemoveKeyAtUninstall))
        LogIniSectionRestore(log, entry.File, entry.Section);
    else
        LogIniValueRestore(log, entry.File, entry.Section, entry.Key);
}

void WriteIniEntry(const TIniEntry& entry)
{
    for (;;) {
        if (!FaultStep("WriteIniValue", entry.File) && WriteIniValue(entry.Section, entry.Key, entry.Value, entry.File))
            return;
        if (AskRetryIgnoreAbort(FormatText(Msgs::IniWriteQuestion, {entry.File})) == TEntryAnswer::Ignore)
            return;
    }
}

} // namespace

void WriteIniEntries(const std::vector<TPlannedIniEntry>& entries, TInstallContext& context)
{
    TUndoChanges& log = context.UndoLog();
    for (const TPlannedIniEntry& planned : entries) {
        const TIniEntry entry{planned.File.Get(), planned.Section.Get(), planned.Key.Get(), planned.Value.Get()};
        CaptureIniEntry(planned.Flags, entry, log);
        // Logged ahead of the write; an ignored write keeps its record.
        LoggedAhead(
            log,
            [&](TUndoChanges& ahead) {
                if (const auto& logRecord = planned.LogRecord)
                    ahead.Add(logRecord->Kind, logRecord->Strings, logRecord->Extra);
            },
            [&] { WriteIniEntry(entry); });
        context.CheckCancel();
    }
    context.AdvanceGauge(1000);
}
