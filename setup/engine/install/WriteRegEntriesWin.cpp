// The registry entries phase.

#include "CmnFunc2Win.h"
#include "Constants.h"
#include "EntryLogRules.h"
#include "EntryQuestionWin.h"
#include "Error.h"
#include "FormatText.h"
#include "InstallPhasesWin.h"
#include "Msgs.h"
#include "RegistryKeysWin.h"
#include "RollbackCaptureWin.h"
#include "SilentAbort.h"
#include "WizardResults.h"
#include "WriteAhead.h"

namespace {

// The value as the record asks for it; nothing for a key-only record.
void WriteRecordValue(const TRegRecord& record, const TConstantValues& values, HKEY key, const std::string& subkey,
                      const std::string& valueName)
{
    LONG result = ERROR_SUCCESS;
    switch (record.ValueType) {
    case rtString:
    case rtExpandString: {
        const std::string text = ExpandConstants(record.ValueData, values);
        result = SetRegistryValue(key, subkey, valueName, record.ValueType == rtString ? REG_SZ : REG_EXPAND_SZ,
                                  text.c_str(), static_cast<DWORD>(text.size() + 1));
        break;
    }
    case rtDword:
        result = SetRegistryValue(key, subkey, valueName, REG_DWORD, &record.ValueDword, sizeof record.ValueDword);
        break;
    case rtBinary:
        result = SetRegistryValue(key, subkey, valueName, REG_BINARY, record.ValueData.data(),
                                  static_cast<DWORD>(record.ValueData.size()));
        break;
    case rtNone:
        break;
    }
    if (result != ERROR_SUCCESS)
        throw EError(FormatText(Msgs::RegistryWriteError, {subkey}));
}

// One attempt at one record. What it will change or what its log record
// takes away at a rollback is captured first, as it is now.
void WriteRegEntry(const TRegRecord& record, const TConstantValues& values, TUndoChanges& log)
{
    const std::string subkey = ExpandConstants(record.SubKey, values);
    const std::string valueName = ExpandConstants(record.ValueName, values);
    const HKEY root = RegistryRootKey(record.RootKey);
    const auto logRecord = RegEntryLogRecord(record.Flags, record.ValueType, record.RootKey, subkey, valueName);
    const uint8_t logKind = logRecord ? logRecord->Kind : 0xFF;

    // The user's own key, taken away whole or when empty by the log record.
    if ((logKind == ukRegRemoveKeyTree || logKind == ukRegRemoveKeyIfEmpty) && RegistryKeyExists(root, subkey))
        LogRegKeyTreeRestore(log, root, subkey);
    TRegKeyCloser key;
    if (CreateKeyLogged(root, subkey, log, key.Key) != ERROR_SUCCESS)
        throw EError(FormatText(Msgs::RegistryError, {subkey}));
    if (logKind == ukRegBlankDefault)
        LogRegValueRestore(log, root, subkey, "");
    const bool keep = (record.Flags & rfKeepExistingValue) && RegValuePresent(key.Key, valueName);
    if ((record.ValueType != rtNone && !keep) || logKind == ukRegRemoveValue)
        LogRegValueRestore(log, root, subkey, valueName);
    LoggedAhead(
        log,
        [&](TUndoChanges& ahead) {
            if (logRecord)
                ahead.Add(logRecord->Kind, logRecord->Strings, logRecord->Extra);
        },
        [&] {
            if (!keep)
                WriteRecordValue(record, values, key.Key, subkey, valueName);
        });
}

void WriteRegEntryWithRetry(const TRegRecord& record, const TConstantValues& values, TUndoChanges& log)
{
    for (;;) {
        try {
            WriteRegEntry(record, values, log);
            return;
        } catch (const ESilentAbort&) {
            throw;
        } catch (const std::exception& error) {
            if (AskRetryIgnoreAbort(std::string(error.what()) + ".\r\n\r\n" + Msgs::RetryIgnoreAbort) ==
                TEntryAnswer::Ignore)
                return;
        }
    }
}

} // namespace

void WriteRegEntries(TInstallContext& context)
{
    const TSetupState& state = SetupState();
    const TWizardResults& wizard = WizardResults();
    const TConstantValues values = ConstantValuesOf(state, wizard.AppDir, wizard.GroupName);
    for (const TRegRecord& record : state.RegEntries)
        WriteRegEntryWithRetry(record, values, context.UndoLog());
    context.AdvanceGauge(1000);
}
