#include "Undo.h"

#include "FormatText.h"
#include "GbkText.h"
#include "RollbackRecords.h"

#include <algorithm>
#include <functional>
#include <new>

namespace {

constexpr std::size_t StringCounts[LastUndoKind + 1] = {
    1, // ukRemoveDir: directory
    2, // ukRemoveFile: file, temporary file of a pending replacement
    2, // ukRemoveProgmanEntry: group, item
    3, // ukIniRemoveKey: file, section, key
    2, // ukIniRemoveSection: file, section
    1, // ukRegRemoveKeyTree: subkey
    1, // ukRegBlankDefault: subkey
    1, // ukRegRemoveKeyIfEmpty: subkey
    2, // ukRegRemoveValue: subkey, value name
};

// Exactly `count` strings, each ended by its NUL, and nothing behind them.
bool HoldsStrings(const uint8_t* data, std::size_t length, std::size_t count)
{
    std::size_t found = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (data[i] == 0)
            ++found;
    }
    return found == count && (length == 0 || data[length - 1] == 0);
}

class TRecordUndo {
public:
    // `dropRecord` drops the record from the log before a step that must not
    // be done twice; false when the log on disk could not follow.
    TRecordUndo(const TUndoRecord& record, bool isUninstall, TUndoSystem& system,
                const std::function<bool()>& dropRecord)
        : Record(record), IsUninstall(isUninstall), System(system), DropRecord(dropRecord)
    {}

    // False: the step failed without an error of its own.
    bool Perform()
    {
        switch (Record.Kind) {
        case ukRemoveDir:
            System.RemoveDir(S(0), Record.Extra & udNotify);
            return true;
        case ukRemoveFile:
            return RemoveFile();
        case ukRemoveProgmanEntry:
            return System.RemoveProgmanEntry(S(0), S(1));
        case ukIniRemoveKey:
            System.IniRemoveKey(S(0), S(1), S(2));
            RemoveIniFileIfBlank();
            return true;
        case ukIniRemoveSection:
            System.IniRemoveSection(S(0), S(1));
            RemoveIniFileIfBlank();
            return true;
        case ukRegRemoveKeyTree:
            CheckRegistryTarget();
            return System.RegRemoveKeyTree(Record.Extra, S(0));
        case ukRegBlankDefault:
            CheckRegistryTarget();
            return System.RegBlankDefault(Record.Extra, S(0));
        case ukRegRemoveKeyIfEmpty:
            CheckRegistryTarget();
            return System.RegRemoveKeyIfEmpty(Record.Extra, S(0));
        case ukRegRemoveValue:
            CheckRegistryTarget();
            return System.RegRemoveValue(Record.Extra, S(0), S(1));
        default:
            // What only a rollback restores is no business of an uninstall.
            return IsUninstall || RestoreFromRecord(Record, System);
        }
    }

private:
    std::string S(std::size_t n) const { return Record.RecordString(n); }
    bool Flag(uint32_t flag) const { return (Record.Extra & flag) != 0; }

    bool RemoveFile()
    {
        const std::string name = S(0);
        const std::string pending = S(1);
        bool ok = true;
        // A replacement still waiting for the next restart would bring the
        // file back: its rename is taken back and its temporary file goes,
        // whether rolling back or uninstalling.
        if (!pending.empty()) {
            System.CancelPendingReplacement(pending, name);
            ok = System.DeleteLoggedFile(pending, Flag(ufNotify)) && ok;
        }
        if (!IsUninstall && Flag(ufExisted)) {
            // The file was there before the installation: a rollback keeps it.
            if (Flag(ufShared)) {
                if (!DropRecord())
                    return false;
                System.DecrementSharedCount(name);
            }
            return ok;
        }
        if (Flag(ufShared)) {
            // The question comes before the count is taken down, so that a
            // run cut short while it is shown asks again when started anew.
            const bool remove = System.SharedCountIsLast(name) && System.FileExists(name) &&
                                (!IsUninstall || System.ConfirmRemoveSharedFile(name));
            if (!DropRecord())
                return false;
            if (!System.DecrementSharedCount(name) || !remove)
                return ok;
        }
        if (Flag(ufRegServer))
            ok = System.UnregisterServer(name) && ok;
        if (IsUninstall || !Flag(ufUninstallOnly))
            ok = System.DeleteLoggedFile(name, Flag(ufNotify)) && ok;
        return ok;
    }

    void CheckRegistryTarget() const { ::CheckRegistryTarget(Record.Kind, Record.Extra, S(0), System.Texts()); }

    // Only an uninstall: a rollback puts a blank file that was there back
    // as it was.
    void RemoveIniFileIfBlank()
    {
        if (IsUninstall && !S(0).empty())
            System.RemoveIniFileIfBlank(S(0));
    }

    const TUndoRecord& Record;
    bool IsUninstall;
    TUndoSystem& System;
    const std::function<bool()>& DropRecord;
};

} // namespace

const TUndoTexts UndoTextsEngine = {
    "Zelkor科技卸载程序", "打开注册表键值错误 %s", "", "", "", "拒绝执行注册表记录: 根键 %s, 子键 \"%s\"",
};

const TUndoTexts UndoTextsUninstaller = {
    "反安装",
    "打开注册表键 %s 出错",
    "清除共享的文件吗?",
    "系统显示以下的共享文件不在被其他任何程序所使用. 你愿意反安装程序清除这个文件吗?\r\n\r\n%s\r\n\r\n"
    "如果任何程序仍然使用这个文件而它被清除了, 那些程序或许不能完全地运行.如果你不肯定, 选择\"否\". "
    "把文件留下在你的系统不会造成任何伤害.",
    "\"%s\" 文件破损了. 不能反安装",
    "拒绝执行注册表记录: 根键 %s, 子键 \"%s\"",
};

bool IsInstallableRegistryRoot(uint32_t root)
{
    switch (root) {
    case 0x80000000: // HKEY_CLASSES_ROOT
    case 0x80000001: // HKEY_CURRENT_USER
    case 0x80000002: // HKEY_LOCAL_MACHINE
    case 0x80000003: // HKEY_USERS
    case 0x80000005: // HKEY_CURRENT_CONFIG
    case 0x80000006: // HKEY_DYN_DATA
        return true;
    default:
        return false;
    }
}

bool IsTopLevelKey(const std::string& subkey)
{
    std::size_t parts = 0;
    bool inPart = false;
    for (std::size_t pos = 0; pos < subkey.size(); ++pos) {
        if (subkey[pos] == '\\') {
            inPart = false;
            continue;
        }
        if (!inPart)
            ++parts;
        inPart = true;
        if (IsGbkLeadByte(static_cast<unsigned char>(subkey[pos])))
            ++pos;
    }
    return parts <= 1;
}

void CheckRegistryTarget(uint8_t kind, uint32_t root, const std::string& subkey, const TUndoTexts& texts)
{
    if (!IsInstallableRegistryRoot(root) || subkey.empty() || (kind == ukRegRemoveKeyTree && IsTopLevelKey(subkey)))
        throw EUndoRecordError(FormatText(texts.UnsafeRegistryRecord, {HexValueText(root), subkey}));
}

std::size_t UndoKindStringCount(uint8_t kind)
{
    return kind <= LastUndoKind ? StringCounts[kind] : 0;
}

std::string TUndoRecord::RecordString(std::size_t n) const
{
    auto start = Data.begin();
    for (std::size_t i = 0; i < n; ++i)
        start = std::find(start, Data.end(), 0) + 1;
    return std::string(start, std::find(start, Data.end(), 0));
}

void TUndoChanges::Add(uint8_t kind, const std::vector<std::string>& strings, uint32_t extra)
{
    std::vector<uint8_t> data;
    for (const std::string& s : strings) {
        data.insert(data.end(), s.begin(), s.end());
        data.push_back(0);
    }
    AddRaw(kind, data.data(), extra, data.size());
}

void TUndoChanges::AddRaw(uint8_t kind, const uint8_t* data, uint32_t extra, std::size_t length)
{
    // Cutting the data would turn a path into another path. Records only a
    // rollback undoes are never written, so they may hold more (a whole
    // registry tree).
    if (kind <= LastUndoKind && length > MaxUndoDataLength)
        throw EUndoRecordError("undo record data longer than " + std::to_string(MaxUndoDataLength) + " bytes");
    if (kind <= LastUndoKind && !HoldsStrings(data, length, UndoKindStringCount(kind)))
        throw EUndoRecordError("undo record of kind " + std::to_string(kind) + " without its " +
                               std::to_string(UndoKindStringCount(kind)) + " strings");
    TUndoRecord record;
    record.Kind = kind;
    record.Extra = extra;
    record.Data.assign(data, data + length);
    List.push_back(std::move(record));
    ++Revisions;
}

void TUndoChanges::DropFrom(std::size_t index)
{
    if (index < List.size())
        List.erase(List.begin() + static_cast<std::ptrdiff_t>(index), List.end());
    ++Revisions;
}

void TUndoChanges::Remove(std::size_t index)
{
    if (index < List.size())
        List.erase(List.begin() + static_cast<std::ptrdiff_t>(index));
    ++Revisions;
}

void TUndoChanges::Clear()
{
    List.clear();
    ++Revisions;
    AppName.clear();
    AdminInstall = false;
}

TUndoRunResult TUndoChanges::Run(bool isUninstall, TUndoSystem& system, TUndoCheckpoint* checkpoint)
{
    struct TFinish {
        TUndoSystem& System;
        ~TFinish() { System.Finish(); }
    } finish{system};
    TUndoRunResult result;
    while (!List.empty()) {
        const TUndoRecord record = List.back();
        bool dropped = false;
        const std::function<bool()> dropRecord = [&] {
            List.pop_back();
            ++Revisions;
            dropped = true;
            return !checkpoint || checkpoint->StepDone(*this);
        };
        try {
            if (!TRecordUndo(record, isUninstall, system, dropRecord).Perform())
                result.Failures.push_back({record, {}});
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& error) {
            result.Failures.push_back({record, error.what()});
            system.ReportFailure(error);
        }
        // The log holds exactly the records not yet undone.
        if (!dropped)
            dropRecord();
    }
    return result;
}
