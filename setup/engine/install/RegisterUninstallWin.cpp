// The uninstall entry of Add/Remove Programs: the command that starts the
// uninstaller, and what users and administrators look for beside it.

#include "CmnFunc2Win.h"
#include "Error.h"
#include "FaultHookWin.h"
#include "FormatText.h"
#include "InstallPhasesWin.h"
#include "Msgs.h"
#include "RegistryApiWin.h"
#include "RegistryKeysWin.h"
#include "RollbackCaptureWin.h"
#include "UninstallEntry.h"
#include "WriteAhead.h"

namespace {

// The first number whose key is free. Earlier entries of this title go
// when the setup reuses its key; a rollback puts them back.
int FreeUninstallKeyNumber(const std::string& titleWithVersion, bool reuse, TUndoChanges& log)
{
    for (int n = 1;; ++n) {
        const std::string path = UninstallKeyPath(UninstallKeyName(titleWithVersion, n));
        HKEY key = nullptr;
        if (RegOpenKey936(HKEY_LOCAL_MACHINE, path, KEY_QUERY_VALUE, key) != ERROR_SUCCESS)
            return n;
        RegCloseKey(key);
        if (reuse) {
            LogRegKeyTreeRestore(log, HKEY_LOCAL_MACHINE, path);
            // An earlier entry that stays would have the new one written into
            // it, or listed beside it: a failure like any registry write.
            if (FaultStep("DeleteRegKeyTree", path) || !DeleteRegKeyTree(HKEY_LOCAL_MACHINE, path))
                throw EError(FormatText(Msgs::RegistryError, {path}));
        }
    }
}

class TUninstallValues {
public:
    TUninstallValues(HKEY key, std::string keyPath) : Key(key), KeyPath(std::move(keyPath)) {}

    void Text(const std::string& name, const std::string& text) const
    {
        Write(name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
    }
    void Number(const std::string& name, DWORD number) const { Write(name, REG_DWORD, &number, sizeof number); }

private:
    void Write(const std::string& name, DWORD type, const void* data, DWORD size) const
    {
        if (SetRegistryValue(Key, KeyPath, name, type, data, size) != ERROR_SUCCESS)
            throw EError(FormatText(Msgs::RegistryWriteError, {KeyPath}));
    }

    HKEY Key;
    std::string KeyPath;
};

void WriteUninstallValues(const TUninstallValues& values, const TPlannedUninstallEntry& entry, TInstallContext& context)
{
    values.Text("DisplayName", entry.TitleWithVersion);
    const std::string uninstaller = context.UninstallFileName('0');
    const std::string log = context.UninstallFileName('1');
    values.Text("UninstallString", UninstallCommand(entry.StubPath, uninstaller, log));
    values.Text("QuietUninstallString", QuietUninstallCommand(entry.StubPath, uninstaller, log));
    values.Text("DisplayIcon", entry.DisplayIcon.Get());
    if (!entry.DisplayVersion.empty())
        values.Text("DisplayVersion", entry.DisplayVersion);
    values.Text("Publisher", Msgs::Publisher);
    values.Text("InstallLocation", entry.InstallLocation);
    values.Number("EstimatedSize", entry.EstimatedSizeKB);
    values.Number("NoModify", 1);
    values.Number("NoRepair", 1);
}

} // namespace

bool RegisterUninstall(const TPlannedUninstallEntry& entry, TInstallContext& context)
{
    if (!IsNewShell())
        return false;
    TUndoChanges& log = context.UndoLog();
    TRegKeyCloser parent;
    if (CreateKeyLogged(HKEY_LOCAL_MACHINE, UninstallKeyParent, log, parent.Key) != ERROR_SUCCESS)
        return false;

    const std::string& title = entry.TitleWithVersion;
    const bool reuse = entry.ReuseKey;
    const int number = FreeUninstallKeyNumber(title, reuse, log);
    const std::string path = UninstallKeyPath(UninstallKeyName(title, reuse ? 1 : number));

    // Logged ahead of the key, so that an entry never exists without a log
    // that takes it away; a value that fails leaves a key the rollback takes
    // away whole.
    TRegKeyCloser key;
    LoggedAhead(
        log, [&](TUndoChanges& ahead) { ahead.Add(ukRegRemoveKeyTree, {path}, RegistryRootValue(HKEY_LOCAL_MACHINE)); },
        [&] {
            if (FaultStep("RegCreateKeyEx", path) ||
                RegCreateKey936(HKEY_LOCAL_MACHINE, path, KEY_QUERY_VALUE | KEY_SET_VALUE, key.Key) != ERROR_SUCCESS)
                throw EError(FormatText(Msgs::RegistryError, {path}));
        });
    WriteUninstallValues(TUninstallValues(key.Key, path), entry, context);
    return true;
}
