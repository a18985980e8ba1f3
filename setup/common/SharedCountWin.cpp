/*
 * Applies SharedDLLs count changes to the registry under HKEY_LOCAL_MACHINE. Each public function
 * opens the key through TSharedDllsKey, which closes it when the function returns. The function
 * then reads the value, lets the count steps decide the new count, and writes it back, deletes it
 * or only reports on it.
 */
#include "SharedCountWin.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "CmnFunc2Win.h"
#include "Error.h"
#include "FaultHookWin.h"
#include "FormatText.h"
#include "RegistryApiWin.h"
#include "SharedCount.h"
#include "SysErrorWin.h"

namespace {

class TSharedDllsKey {
public:
    explicit TSharedDllsKey(const char* keyErrorText) : KeyErrorText(keyErrorText)
    {
        // When FaultStep reports the step as failing, GetLastError is taken as the result and the
        // registry is not called. A failed open raises the formatted text without a system code,
        // unlike Check.
        LONG result =
            FaultStep("RegCreateKey", SharedDllsKeyPath)
                ? static_cast<LONG>(GetLastError())
                : RegCreateKey936(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, KEY_QUERY_VALUE | KEY_SET_VALUE, Key);
        if (result != ERROR_SUCCESS)
            throw EError(FormatText(KeyErrorText, {SharedDllsKeyPath}));
    }
    ~TSharedDllsKey() { RegCloseKey(Key); }
    TSharedDllsKey(const TSharedDllsKey&) = delete;
    TSharedDllsKey& operator=(const TSharedDllsKey&) = delete;

    // This is kept apart from Read because a value that exists but cannot be decoded still counts
    // as present. Such a value is then decremented from 2.
    bool HasValue(const std::string& name) const { return RegValuePresent(Key, name); }

    // The stored count; empty when the value is missing or holds none.
    std::optional<TSharedCount> Read(const std::string& name) const
    {
        DWORD type = 0;
        std::vector<uint8_t> data;
        if (RegQueryValue936(Key, name, type, data) != ERROR_SUCCESS)
            return std::nullopt;
        return DecodeSharedCount(type, data);
    }

    void Write(const std::string& name, const TSharedCount& count) const
    {
        std::vector<uint8_t> data = EncodeSharedCount(count);
        // The value is written in count.Type, so a text count stays text.
        Check(FaultStep("RegSetValue", name)
                  ? static_cast<LONG>(GetLastError())
                  : RegSetValue936(Key, name, count.Type, data.data(), static_cast<DWORD>(data.size())));
    }

    void Delete(const std::string& name) const
    {
        Check(FaultStep("RegDeleteValue", name) ? static_cast<LONG>(GetLastError()) : RegDeleteValue936(Key, name));
    }

private:
    // A count that cannot be written leaves the file counted wrongly for
    // every later installation and uninstallation: an error, not silence.
    void Check(LONG result) const
    {
        if (result != ERROR_SUCCESS)
            RaiseSysError(FormatText(KeyErrorText, {SharedDllsKeyPath}), static_cast<DWORD>(result));
    }

    const char* KeyErrorText;
    HKEY Key = nullptr;
};

} // namespace

void IncrementSharedCount(const std::string& path, bool existed, const char* keyErrorText)
{
    TSharedDllsKey key(keyErrorText);
    key.Write(path, IncrementedSharedCount(key.Read(path), existed));
}

bool IsLastSharedUser(const std::string& path, const char* keyErrorText)
{
    TSharedDllsKey key(keyErrorText);
    // This is the same step as DecrementSharedCount but without the write: a stored 1 gives true,
    // a stored 3 gives false, and a missing value gives false.
    return key.HasValue(path) && DecrementedSharedCount(key.Read(path)).Count == 0;
}

bool DecrementSharedCount(const std::string& path, const char* keyErrorText)
{
    TSharedDllsKey key(keyErrorText);
    if (!key.HasValue(path))
        return false;
    TSharedCount count = DecrementedSharedCount(key.Read(path));
    if (count.Count == 0) {
        key.Delete(path);
        return true;
    }
    // A count that stays above zero, such as 3 becoming 2, is written back in its own type.
    key.Write(path, count);
    return false;
}
