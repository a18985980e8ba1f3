// The undo steps of registry keys and values.
#include <stdexcept>

#include "CmnFunc2Win.h"
#include "SysErrorWin.h"
#include "UndoRules.h"
#include "UndoSystemWin.h"

namespace {

// A log stores a predefined root as its 32-bit handle value; on a 64-bit
// build the handle is that value sign-extended (HKEY_LOCAL_MACHINE is
// 0xFFFFFFFF80000002 there).
HKEY RootKey(uint32_t root)
{
    return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(root)));
}

// An open key of the record, or none when it is already gone. Any other
// reason it cannot be opened is a failure of the step.
class TRecordKey {
public:
    TRecordKey(uint32_t root, const std::string& subkey, REGSAM access)
    {
        LONG result = RegOpenKeyExA(RootKey(root), subkey.c_str(), 0, access, &Key);
        if (result == ERROR_FILE_NOT_FOUND) {
            Key = nullptr;
            return;
        }
        if (result != ERROR_SUCCESS)
            throw std::runtime_error(SysErrorText(RegistryRootName(root) + "\\" + subkey, static_cast<DWORD>(result)));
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

// Deletes the value, if one is named and present, then the key if nothing
// is left in it.
bool RemoveValueAndEmptyKey(uint32_t root, const std::string& subkey, const std::string* valueName)
{
    TRecordKey key(root, subkey, KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (key.Gone())
        return true;
    bool done = true;
    if (valueName && RegValuePresent(key.Get(), *valueName))
        done = RegDeleteValueA(key.Get(), valueName->c_str()) == ERROR_SUCCESS;
    DWORD subkeys = 0;
    DWORD values = 0;
    if (RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    key.Close();
    if (subkeys == 0 && values == 0 && !DeleteRegKeyTree(RootKey(root), subkey))
        done = false;
    return done;
}

} // namespace

bool TUndoSystemWin::RegRemoveKeyTree(uint32_t root, const std::string& subkey)
{
    TRecordKey key(root, subkey, KEY_QUERY_VALUE);
    if (key.Gone())
        return true;
    key.Close();
    return DeleteRegKeyTree(RootKey(root), subkey);
}

bool TUndoSystemWin::RegBlankDefault(uint32_t root, const std::string& subkey)
{
    TRecordKey key(root, subkey, KEY_SET_VALUE);
    if (key.Gone())
        return true;
    const BYTE empty[1] = {0};
    return RegSetValueExA(key.Get(), nullptr, 0, REG_SZ, empty, sizeof empty) == ERROR_SUCCESS;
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
