/*
 * Captures the state of registry values and key trees, INI values and sections, and shared counts
 * just before they change, and appends rollback records of that state to the log. Registry reads
 * go through TReadKey, which owns an open key, treats a missing key or value as absent, and raises
 * on any other error. INI reads go through ProfileText, which grows its buffer until the profile
 * call's answer fits.
 */
#include "RollbackCaptureWin.h"

#include <algorithm>
#include <vector>

#include "CmnFunc2Win.h"
#include "RegistryApiWin.h"
#include "RegistryRootWin.h"
#include "RollbackRecords.h"
#include "SharedCount.h"
#include "SysErrorWin.h"
#include "UndoRules.h"

namespace {

constexpr std::size_t ProfileBufferStartSize = 1024;
// Two defaults no INI value can hold at the same time: a key that answers
// with both is missing.
constexpr const char* AbsentMarkA = "\x01lex-absent-a";
// Mark B is used only to check again when the first answer equals mark A.
constexpr const char* AbsentMarkB = "\x01lex-absent-b";

// This is the key's full name, built from the root's name and the subkey, and it is used in error
// reports.
std::string KeyName(HKEY root, const std::string& subkey)
{
    return RegistryRootName(RegistryRootValue(root)) + "\\" + subkey;
}

// A key opened for reading; none when it does not exist. Any other reason it
// cannot be opened leaves the state unknown: an error.
class TReadKey {
public:
    TReadKey(HKEY parent, const std::string& subkey, const std::string& name) : Name(name)
    {
        // Only ERROR_FILE_NOT_FOUND is read as absent, and the key stays null; every other failure
        // raises.
        LONG result = RegOpenKey936(parent, subkey, KEY_READ, Key);
        if (result == ERROR_FILE_NOT_FOUND)
            Key = nullptr;
        else if (result != ERROR_SUCCESS)
            RaiseSysError(Name, static_cast<DWORD>(result));
    }
    ~TReadKey()
    {
        if (Key)
            RegCloseKey(Key);
    }
    // The object owns the open handle and closes it once, so a copy would close the same handle
    // twice.
    TReadKey(const TReadKey&) = delete;
    TReadKey& operator=(const TReadKey&) = delete;

    bool Gone() const { return Key == nullptr; }

    TRegValueState Value(const std::string& valueName) const
    {
        DWORD type = 0;
        std::vector<uint8_t> data;
        const LONG result = RegQueryValue936(Key, valueName, type, data);
        // A missing value gives the default state, which is recorded as absent.
        if (result == ERROR_FILE_NOT_FOUND)
            return {};
        if (result != ERROR_SUCCESS)
            RaiseSysError(Name, static_cast<DWORD>(result));
        return {true, type, data};
    }

    TRegKeyTree Tree() const
    {
        TRegKeyTree tree;
        // The index walk stops at ERROR_NO_MORE_ITEMS, and any other error raises through Found.
        for (DWORD index = 0;; ++index) {
            TRegTreeValue value;
            if (!EnumValue(index, value))
                break;
            tree.Values.push_back(std::move(value));
        }
        for (DWORD index = 0;; ++index) {
            std::string subkey;
            if (!EnumSubkey(index, subkey))
                break;
            // The child is opened relative to this key, and its name extends this key's name for
            // error reports.
            TReadKey child(Key, subkey, Name + "\\" + subkey);
            // One deleted meanwhile was not there to begin with.
            if (!child.Gone())
                tree.Subkeys.emplace_back(subkey, child.Tree());
        }
        return tree;
    }

private:
    bool EnumValue(DWORD index, TRegTreeValue& value) const
    {
        DWORD type = 0;
        const bool found = Found(RegEnumValue936(Key, index, value.Name, type, value.Data));
        value.Type = type;
        return found;
    }

    bool EnumSubkey(DWORD index, std::string& subkey) const { return Found(RegEnumKey936(Key, index, subkey)); }

    // Whether a walk over the key's items found one at its index.
    bool Found(LONG result) const
    {
        if (result == ERROR_NO_MORE_ITEMS)
            return false;
        if (result != ERROR_SUCCESS)
            RaiseSysError(Name, static_cast<DWORD>(result));
        return true;
    }

    const std::string Name;
    HKEY Key = nullptr;
};

TRegValueState RegValueState(HKEY root, const std::string& subkey, const std::string& valueName)
{
    TReadKey key(root, subkey, KeyName(root, subkey));
    // A missing key is recorded the same way as a missing value.
    return key.Gone() ? TRegValueState{} : key.Value(valueName);
}

// The profile functions answer a truncated text with the buffer's size less
// `shortBy` (1 for a value, 2 for a list of strings).
template <class Call>
std::string ProfileText(std::size_t shortBy, Call call)
{
    return CallWithGrowingBuffer(ProfileBufferStartSize, [&](char* buffer, std::size_t size) -> std::size_t {
        std::size_t length = call(buffer, static_cast<DWORD>(size));
        // When the length plus shortBy reaches the buffer's size, the text was cut, so the lambda
        // answers twice the size. For example, with 1024 bytes and shortBy 1, an answer of 1023
        // gives 2048, while 1022 is taken as the whole text.
        return length + shortBy >= size ? 2 * size : length;
    });
}

// The NUL-separated strings of a list the profile functions give.
std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('\0', start);
        if (end == std::string::npos)
            end = list.size();
        // Empty strings are skipped, including the empty one the list's final double NUL would
        // give.
        if (end > start)
            items.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

std::string IniValue(const std::string& file, const std::string& section, const std::string& key,
                     const char* absentMark)
{
    return ProfileText(1, [&](char* buffer, DWORD size) {
        return file.empty()
                   ? GetProfileStringA(section.c_str(), key.c_str(), absentMark, buffer, size)
                   : GetPrivateProfileStringA(section.c_str(), key.c_str(), absentMark, buffer, size, file.c_str());
    });
}

bool IniSectionPresent(const std::string& file, const std::string& section)
{
    // Asked without a section, the oldest profile functions list the
    // section names; every Win32 system has them.
    const std::string names = ProfileText(2, [&](char* buffer, DWORD size) {
        return file.empty() ? GetProfileStringA(nullptr, nullptr, "", buffer, size)
                            : GetPrivateProfileStringA(nullptr, nullptr, "", buffer, size, file.c_str());
    });
    for (const std::string& name : SplitList(names)) {
        // Section names are compared without regard to case.
        if (lstrcmpiA(name.c_str(), section.c_str()) == 0)
            return true;
    }
    return false;
}

std::vector<std::string> IniSectionLines(const std::string& file, const std::string& section)
{
    return SplitList(ProfileText(2, [&](char* buffer, DWORD size) {
        return file.empty() ? GetProfileSectionA(section.c_str(), buffer, size)
                            : GetPrivateProfileSectionA(section.c_str(), buffer, size, file.c_str());
    }));
}

} // namespace

void LogFileRestore(TUndoChanges& log, const std::string& backup, const std::string& original)
{
    AddFileRestore(log, backup, original);
}

void LogAttributesRestore(TUndoChanges& log, const std::string& file, DWORD attributes)
{
    AddAttributesRestore(log, file, attributes);
}

void LogRegValueRestore(TUndoChanges& log, HKEY root, const std::string& subkey, const std::string& valueName)
{
    // The value is read before the record is added, so the record holds the state from before the
    // change.
    AddRegValueRestore(log, RegistryRootValue(root), subkey, valueName, RegValueState(root, subkey, valueName));
}

void LogRegKeyTreeRestore(TUndoChanges& log, HKEY root, const std::string& subkey)
{
    TReadKey key(root, subkey, KeyName(root, subkey));
    // For a missing key, no record is added.
    if (!key.Gone())
        AddRegKeyTreeRestore(log, RegistryRootValue(root), subkey, key.Tree());
}

void LogIniValueRestore(TUndoChanges& log, const std::string& file, const std::string& section, const std::string& key)
{
    TIniValueState state;
    state.SectionPresent = IniSectionPresent(file, section);
    state.Value = IniValue(file, section, key, AbsentMarkA);
    // Only when the answers with both marks come back as the marks is the key absent. If the
    // stored value happens to equal mark A, the call with mark B returns that same value rather
    // than mark B, and the key counts as present.
    state.Present = state.Value != AbsentMarkA || IniValue(file, section, key, AbsentMarkB) != AbsentMarkB;
    if (!state.Present)
        state.Value.clear();
    AddIniValueRestore(log, file, section, key, state);
}

void LogIniSectionRestore(TUndoChanges& log, const std::string& file, const std::string& section)
{
    TIniSectionState state;
    state.Present = IniSectionPresent(file, section);
    // Lines are read only for a section that exists, so an absent section is recorded with no
    // lines.
    if (state.Present)
        state.Lines = IniSectionLines(file, section);
    AddIniSectionRestore(log, file, section, state);
}

void LogSharedCountRestore(TUndoChanges& log, const std::string& file)
{
    // The shared count is a value under SharedDllsKeyPath in HKEY_LOCAL_MACHINE, named by the
    // file's path.
    AddSharedCountRestore(log, file, RegValueState(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, file));
}
