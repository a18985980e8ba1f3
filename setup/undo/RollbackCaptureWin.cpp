#include "RollbackCaptureWin.h"

#include <algorithm>
#include <vector>

#include "CmnFunc2Win.h"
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
constexpr const char* AbsentMarkB = "\x01lex-absent-b";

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
        LONG result = RegOpenKeyExA(parent, subkey.c_str(), 0, KEY_READ, &Key);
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
    TReadKey(const TReadKey&) = delete;
    TReadKey& operator=(const TReadKey&) = delete;

    bool Gone() const { return Key == nullptr; }

    TRegValueState Value(const std::string& valueName) const
    {
        for (;;) {
            DWORD type = 0;
            DWORD size = 0;
            LONG result = RegQueryValueExA(Key, valueName.c_str(), nullptr, &type, nullptr, &size);
            if (result == ERROR_FILE_NOT_FOUND)
                return {};
            if (result != ERROR_SUCCESS)
                RaiseSysError(Name, static_cast<DWORD>(result));
            std::vector<uint8_t> data(size + 1);
            result = RegQueryValueExA(Key, valueName.c_str(), nullptr, &type, data.data(), &size);
            // It grew between the two calls: ask again.
            if (result == ERROR_MORE_DATA)
                continue;
            if (result != ERROR_SUCCESS)
                RaiseSysError(Name, static_cast<DWORD>(result));
            data.resize(size);
            return {true, type, data};
        }
    }

    TRegKeyTree Tree() const
    {
        TRegKeyTree tree;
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
        std::vector<char> name(256);
        std::vector<uint8_t> data(256);
        for (;;) {
            DWORD nameSize = static_cast<DWORD>(name.size());
            DWORD dataSize = static_cast<DWORD>(data.size());
            DWORD type = 0;
            LONG result = RegEnumValueA(Key, index, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize);
            if (result == ERROR_NO_MORE_ITEMS)
                return false;
            if (result == ERROR_MORE_DATA) {
                // Which of the two was short is not told: both grow.
                name.resize(name.size() * 2);
                data.resize(std::max<std::size_t>(data.size() * 2, dataSize + 1));
                continue;
            }
            if (result != ERROR_SUCCESS)
                RaiseSysError(Name, static_cast<DWORD>(result));
            value.Name.assign(name.data(), nameSize);
            value.Type = type;
            value.Data.assign(data.begin(), data.begin() + dataSize);
            return true;
        }
    }

    bool EnumSubkey(DWORD index, std::string& subkey) const
    {
        std::vector<char> name(512);
        for (;;) {
            DWORD nameSize = static_cast<DWORD>(name.size());
            LONG result = RegEnumKeyExA(Key, index, name.data(), &nameSize, nullptr, nullptr, nullptr, nullptr);
            if (result == ERROR_NO_MORE_ITEMS)
                return false;
            if (result == ERROR_MORE_DATA) {
                name.resize(name.size() * 2);
                continue;
            }
            if (result != ERROR_SUCCESS)
                RaiseSysError(Name, static_cast<DWORD>(result));
            subkey.assign(name.data(), nameSize);
            return true;
        }
    }

    const std::string Name;
    HKEY Key = nullptr;
};

TRegValueState RegValueState(HKEY root, const std::string& subkey, const std::string& valueName)
{
    TReadKey key(root, subkey, KeyName(root, subkey));
    return key.Gone() ? TRegValueState{} : key.Value(valueName);
}

// The profile functions answer a truncated text with the buffer's size less
// `shortBy` (1 for a value, 2 for a list of strings).
template <class Call>
std::string ProfileText(std::size_t shortBy, Call call)
{
    return CallWithGrowingBuffer(ProfileBufferStartSize, [&](char* buffer, std::size_t size) -> std::size_t {
        std::size_t length = call(buffer, static_cast<DWORD>(size));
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
    AddRegValueRestore(log, RegistryRootValue(root), subkey, valueName, RegValueState(root, subkey, valueName));
}

void LogRegKeyTreeRestore(TUndoChanges& log, HKEY root, const std::string& subkey)
{
    TReadKey key(root, subkey, KeyName(root, subkey));
    if (!key.Gone())
        AddRegKeyTreeRestore(log, RegistryRootValue(root), subkey, key.Tree());
}

void LogIniValueRestore(TUndoChanges& log, const std::string& file, const std::string& section, const std::string& key)
{
    TIniValueState state;
    state.SectionPresent = IniSectionPresent(file, section);
    state.Value = IniValue(file, section, key, AbsentMarkA);
    state.Present = state.Value != AbsentMarkA || IniValue(file, section, key, AbsentMarkB) != AbsentMarkB;
    if (!state.Present)
        state.Value.clear();
    AddIniValueRestore(log, file, section, key, state);
}

void LogIniSectionRestore(TUndoChanges& log, const std::string& file, const std::string& section)
{
    TIniSectionState state;
    state.Present = IniSectionPresent(file, section);
    if (state.Present)
        state.Lines = IniSectionLines(file, section);
    AddIniSectionRestore(log, file, section, state);
}

void LogSharedCountRestore(TUndoChanges& log, const std::string& file)
{
    AddSharedCountRestore(log, file, RegValueState(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, file));
}
