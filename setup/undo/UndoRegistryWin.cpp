// The undo steps of registry keys and values, and the restore steps that put
// registry values and keys back as they were.

#include "CmnFunc2Win.h"
#include "Error.h"
#include "FaultHookWin.h"
#include "RegistryApiWin.h"
#include "RegistryRootWin.h"
#include "SharedCount.h"
#include "SysErrorWin.h"
#include "UndoRules.h"
#include "UndoSystemWin.h"

namespace {

constexpr uint32_t HklmValue = 0x80000002;

std::string KeyName(uint32_t root, const std::string& subkey)
{
    return RegistryRootName(root) + "\\" + subkey;
}

// An open key of the record, or none when it is already gone. Any other
// reason it cannot be opened is a failure of the step.
class TRecordKey {
public:
    TRecordKey(uint32_t root, const std::string& subkey, REGSAM access)
    {
        LONG result = RegOpenKey936(RegistryRootKey(root), subkey, access, Key);
        if (result == ERROR_FILE_NOT_FOUND) {
            Key = nullptr;
            return;
        }
        if (result != ERROR_SUCCESS)
            RaiseSysError(KeyName(root, subkey), static_cast<DWORD>(result));
    }
    ~TRecordKey() { Close(); }
    TRecordKey(const TRecordKey&) = delete;
    TRecordKey& operator=(const TRecordKey&) = delete;

    bool Gone() const { return Key == nullptr; }
    HKEY Get() const { return Key; }
    void Close()
    {
        if (Key)
            RegCloseKey(Key);
        Key = nullptr;
    }

private:
    HKEY Key = nullptr;
};

// A key opened for writing, made with its missing parents when it is gone.
class TWritableKey {
public:
    TWritableKey(HKEY parent, const std::string& subkey, const std::string& name) : Name(name)
    {
        LONG result = FaultStep("RegCreateKey", Name)
                          ? static_cast<LONG>(GetLastError())
                          : RegCreateKey936(parent, subkey, KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY, Key);
        if (result != ERROR_SUCCESS)
            RaiseSysError(Name, static_cast<DWORD>(result));
    }
    ~TWritableKey() { RegCloseKey(Key); }
    TWritableKey(const TWritableKey&) = delete;
    TWritableKey& operator=(const TWritableKey&) = delete;

    HKEY Get() const { return Key; }

    void SetValue(const std::string& valueName, uint32_t type, const std::vector<uint8_t>& data) const
    {
        // An empty value is written from a byte that is not read.
        static const BYTE none = 0;
        LONG result = FaultStep("RegSetValue", Name + "\\" + valueName)
                          ? static_cast<LONG>(GetLastError())
                          : RegSetValue936(Key, valueName, type, data.empty() ? &none : data.data(),
                                           static_cast<DWORD>(data.size()));
        if (result != ERROR_SUCCESS)
            RaiseSysError(Name, static_cast<DWORD>(result));
    }

    const std::string Name;

private:
    HKEY Key = nullptr;
};

LONG DeleteValue(HKEY key, const std::string& keyName, const std::string& valueName)
{
    return FaultStep("RegDeleteValue", keyName + "\\" + valueName) ? static_cast<LONG>(GetLastError())
                                                                   : RegDeleteValue936(key, valueName);
}

// Deletes the value, if one is named and present, then the key if nothing
// is left in it.
bool RemoveValueAndEmptyKey(uint32_t root, const std::string& subkey, const std::string* valueName)
{
    TRecordKey key(root, subkey, KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (key.Gone())
        return true;
    bool done = true;
    if (valueName && RegValuePresent(key.Get(), *valueName))
        done = DeleteValue(key.Get(), KeyName(root, subkey), *valueName) == ERROR_SUCCESS;
    DWORD subkeys = 0;
    DWORD values = 0;
    if (RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    key.Close();
    if (subkeys == 0 && values == 0 && !DeleteRegKeyTree(RegistryRootKey(root), subkey))
        done = false;
    return done;
}

void WriteTree(HKEY parent, const std::string& subkey, const std::string& name, const TRegKeyTree& tree)
{
    TWritableKey key(parent, subkey, name);
    for (const TRegTreeValue& value : tree.Values)
        key.SetValue(value.Name, value.Type, value.Data);
    for (const auto& [subkeyName, subtree] : tree.Subkeys)
        WriteTree(key.Get(), subkeyName, name + "\\" + subkeyName, subtree);
}

} // namespace

bool TUndoSystemWin::RegRemoveKeyTree(uint32_t root, const std::string& subkey)
{
    TRecordKey key(root, subkey, KEY_QUERY_VALUE);
    if (key.Gone())
        return true;
    key.Close();
    return DeleteRegKeyTree(RegistryRootKey(root), subkey);
}

bool TUndoSystemWin::RegBlankDefault(uint32_t root, const std::string& subkey)
{
    TRecordKey key(root, subkey, KEY_SET_VALUE);
    if (key.Gone())
        return true;
    if (FaultStep("RegSetValue", KeyName(root, subkey) + "\\"))
        return false;
    return RegSetString936(key.Get(), "", "") == ERROR_SUCCESS;
}

bool TUndoSystemWin::RegRemoveKeyIfEmpty(uint32_t root, const std::string& subkey)
{
    return RemoveValueAndEmptyKey(root, subkey, nullptr);
}

bool TUndoSystemWin::RegRemoveValue(uint32_t root, const std::string& subkey, const std::string& valueName)
{
    // An empty name is the key's default value.
    return RemoveValueAndEmptyKey(root, subkey, &valueName);
}

void TUndoSystemWin::RestoreRegValue(uint32_t root, const std::string& subkey, const std::string& valueName,
                                     const TRegValueState& state)
{
    if (state.Present) {
        // The key may have gone with the value that was put in its place.
        TWritableKey(RegistryRootKey(root), subkey, KeyName(root, subkey)).SetValue(valueName, state.Type, state.Data);
        return;
    }
    TRecordKey key(root, subkey, KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (key.Gone() || !RegValuePresent(key.Get(), valueName))
        return;
    LONG result = DeleteValue(key.Get(), KeyName(root, subkey), valueName);
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND)
        RaiseSysError(KeyName(root, subkey), static_cast<DWORD>(result));
}

void TUndoSystemWin::RestoreRegKeyTree(uint32_t root, const std::string& subkey, const TRegKeyTree& tree)
{
    const std::string name = KeyName(root, subkey);
    TRecordKey existing(root, subkey, KEY_QUERY_VALUE);
    if (!existing.Gone()) {
        existing.Close();
        // Whatever the key holds now did not hold before.
        if (!DeleteRegKeyTree(RegistryRootKey(root), subkey))
            throw EError(name);
    }
    WriteTree(RegistryRootKey(root), subkey, name, tree);
}

void TUndoSystemWin::RestoreSharedCount(const std::string& file, const TRegValueState& state)
{
    RestoreRegValue(HklmValue, SharedDllsKeyPath, file, state);
}
