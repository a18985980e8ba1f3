// The registry entries phase.

#include "CmnFunc2Win.h"
#include "EntryQuestionWin.h"
#include "Error.h"
#include "FormatText.h"
#include "InstallPhasesWin.h"
#include "Msgs.h"
#include "RegistryKeysWin.h"
#include "RollbackCaptureWin.h"
#include "SilentAbort.h"
#include "WriteAhead.h"

namespace {

// The value as the record asks for it; nothing for a key-only record.
void WriteRecordValue(const TPlannedRegEntry& entry, HKEY key, const std::string& subkey, const std::string& valueName)
{
    const TRegRecord& record = entry.Record;
    LONG result = ERROR_SUCCESS;
    switch (record.ValueType) {
    case rtString:
    case rtExpandString: {
        const std::string& text = entry.ValueData.Get();
        // The length counts the terminating NUL, which string registry data needs.
        result = SetRegistryValue(key, subkey, valueName, record.ValueType == rtString ? REG_SZ : REG_EXPAND_SZ,
                                  text.c_str(), static_cast<DWORD>(text.size() + 1));
        break;
    }
    case rtDword:
        // The DWORD comes from the record itself, not from the expanded ValueData.
        result = SetRegistryValue(key, subkey, valueName, REG_DWORD, &record.ValueDword, sizeof record.ValueDword);
        break;
    case rtBinary:
        result = SetRegistryValue(key, subkey, valueName, REG_BINARY, record.ValueData.data(),
                                  static_cast<DWORD>(record.ValueData.size()));
        break;
    // A key-only record leaves result at success, so it never raises here.
    case rtNone:
        break;
    }
    if (result != ERROR_SUCCESS)
        throw EError(FormatText(Msgs::RegistryWriteError, {subkey}));
}

// One attempt at one record. What it will change or what its log record
// takes away at a rollback is captured first, as it is now.
void WriteRegEntry(const TPlannedRegEntry& entry, TUndoChanges& log)
{
    const TRegRecord& record = entry.Record;
    const std::string& subkey = entry.SubKey.Get();
    const std::string& valueName = entry.ValueName.Get();
    const HKEY root = RegistryRootKey(record.RootKey);
    const auto& logRecord = entry.LogRecord;
    // 0xFF stands for no log record in the comparisons below.
    const uint8_t logKind = logRecord ? logRecord->Kind : 0xFF;

    // The user's own key, taken away whole or when empty by the log record.
    if ((logKind == ukRegRemoveKeyTree || logKind == ukRegRemoveKeyIfEmpty) && RegistryKeyExists(root, subkey))
        LogRegKeyTreeRestore(log, root, subkey);
    TRegKeyCloser key;
    if (CreateKeyLogged(root, subkey, log, key.Key) != ERROR_SUCCESS)
        throw EError(FormatText(Msgs::RegistryError, {subkey}));
    // The empty name is the key's default value, captured so a rollback can restore it.
    if (logKind == ukRegBlankDefault)
        LogRegValueRestore(log, root, subkey, "");
    // With rfKeepExistingValue set and the value already there, nothing is written, yet the log
    // record below is still added.
    const bool keep = (record.Flags & rfKeepExistingValue) && RegValuePresent(key.Key, valueName);
    // The value is captured when it will be overwritten, or when the log record removes it.
    if ((record.ValueType != rtNone && !keep) || logKind == ukRegRemoveValue)
        LogRegValueRestore(log, root, subkey, valueName);
    // LoggedAhead adds the log record before the write runs.
    LoggedAhead(
        log,
        [&](TUndoChanges& ahead) {
            if (logRecord)
                ahead.Add(logRecord->Kind, logRecord->Strings, logRecord->Extra);
        },
        [&] {
            if (!keep)
                WriteRecordValue(entry, key.Key, subkey, valueName);
        });
}

void WriteRegEntryWithRetry(const TPlannedRegEntry& entry, TUndoChanges& log)
{
    // Each retry repeats the whole attempt, including the captures.
    for (;;) {
        try {
            WriteRegEntry(entry, log);
            return;
        } catch (const ESilentAbort&) {
            throw;
        } catch (const std::exception& error) {
            // Ignore drops this record; any other returned answer runs the attempt again.
            if (AskRetryIgnoreAbort(std::string(error.what()) + ".\r\n\r\n" + Msgs::RetryIgnoreAbort) ==
                TEntryAnswer::Ignore)
                return;
        }
    }
}

} // namespace

// Records are written in their given order into one undo log, and the gauge moves by 1000 once,
// after all of them.
void WriteRegEntries(const std::vector<TPlannedRegEntry>& entries, TInstallContext& context)
{
    for (const TPlannedRegEntry& entry : entries)
        WriteRegEntryWithRetry(entry, context.UndoLog());
    context.AdvanceGauge(1000);
}
