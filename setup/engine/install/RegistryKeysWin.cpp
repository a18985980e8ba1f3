#include "RegistryKeysWin.h"

#include "EntryLogRules.h"
#include "FaultHookWin.h"
#include "RegistryApiWin.h"

namespace {

constexpr REGSAM KeyAccess = KEY_QUERY_VALUE | KEY_SET_VALUE;

// Opens or makes one level; a key it makes is logged at once. `existed`
// tells an existing key that could not be opened from a missing one that
// could not be made.
LONG OpenOrCreateLevel(HKEY root, const std::string& level, REGSAM access, TUndoChanges& log, HKEY& key, bool& existed)
{
    LONG result = RegOpenKey936(root, level, access, key);
    existed = result != ERROR_FILE_NOT_FOUND;
    if (existed)
        return result;
    // Logged ahead of the key, which does not exist yet.
    const std::size_t logged = log.Count();
    log.Add(ukRegRemoveKeyIfEmpty, {level}, RegistryRootValue(root));
    DWORD disposition = 0;
    if (FaultStep("RegCreateKeyEx", level))
        result = static_cast<LONG>(GetLastError());
    else
        result = RegCreateKey936(root, level, access, key, &disposition);
    // Made a moment ago by someone else: theirs, so not ours to remove.
    if (result != ERROR_SUCCESS || disposition != REG_CREATED_NEW_KEY)
        log.DropFrom(logged);
    return result;
}

} // namespace

LONG CreateKeyLogged(HKEY root, const std::string& subkey, TUndoChanges& log, HKEY& key)
{
    const std::vector<std::string> levels = RegistryKeyLevels(subkey);
    if (levels.empty())
        return RegOpenKey936(root, "", KeyAccess, key);
    bool existed = false;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        HKEY parent = nullptr;
        const LONG result = OpenOrCreateLevel(root, levels[i], KEY_QUERY_VALUE, log, parent, existed);
        if (result == ERROR_SUCCESS)
            RegCloseKey(parent);
        // An existing parent we may not read can still take new keys; one we
        // could not make must not be made unlogged by the next level.
        else if (!existed)
            return result;
    }
    return OpenOrCreateLevel(root, levels.back(), KeyAccess, log, key, existed);
}

bool RegistryKeyExists(HKEY root, const std::string& subkey)
{
    HKEY key = nullptr;
    const LONG result = RegOpenKey936(root, subkey, KEY_QUERY_VALUE, key);
    if (result == ERROR_SUCCESS)
        RegCloseKey(key);
    return result != ERROR_FILE_NOT_FOUND;
}

LONG SetRegistryValue(HKEY key, const std::string& keyPath, const std::string& valueName, DWORD type, const void* data,
                      DWORD size)
{
    if (FaultStep("RegSetValueEx", keyPath + "\\" + valueName))
        return static_cast<LONG>(GetLastError());
    return RegSetValue936(key, valueName, type, data, size);
}
