/*
 * Turns an INI or registry entry's flags into at most one uninstall-log record. The order of the
 * flag tests decides which flag wins when several are set. It also splits a registry subkey into
 * its parent-first levels.
 */
#include "EntryLogRules.h"

#include "MbcsText.h"
#include "Struct.h"
#include "Undo.h"

std::optional<TLogRecordSpec> IniEntryLogRecord(uint8_t flags, const std::string& file, const std::string& section,
                                                const std::string& key)
{
    // The remove-key bit is tested first, so it wins over the remove-section bit when both are
    // set.
    if (flags & ifRemoveKeyAtUninstall)
        return TLogRecordSpec{ukIniRemoveKey, {file, section, key}, 0};
    if (flags & ifRemoveSectionAtUninstall)
        return TLogRecordSpec{ukIniRemoveSection, {file, section}, 0};
    return std::nullopt;
}

std::optional<TLogRecordSpec> RegEntryLogRecord(uint8_t flags, uint8_t valueType, uint32_t root,
                                                const std::string& subkey, const std::string& valueName)
{
    // Value removal is tested before key-tree removal and blank-default. For an entry whose
    // valueType is rtNone there is no value to remove, so the key goes only if it is empty.
    if (flags & rfRemoveValueAtUninstall) {
        if (valueType != rtNone)
            return TLogRecordSpec{ukRegRemoveValue, {subkey, valueName}, root};
        return TLogRecordSpec{ukRegRemoveKeyIfEmpty, {subkey}, root};
    }
    if (flags & rfRemoveKeyAtUninstall)
        return TLogRecordSpec{ukRegRemoveKeyTree, {subkey}, root};
    if (flags & rfBlankDefaultAtUninstall)
        return TLogRecordSpec{ukRegBlankDefault, {subkey}, root};
    return std::nullopt;
}

std::vector<std::string> RegistryKeyLevels(const std::string& subkey)
{
    std::vector<std::string> levels;
    std::string path;
    std::size_t pos = 0;
    // The test is <= so that the part after the last backslash is taken as well. For "A\\B": "A"
    // is taken, the empty part between the two backslashes is skipped, then "A\B"; pos ends at 5,
    // past the size of 4.
    while (pos <= subkey.size()) {
        std::size_t end = FindBackslash(subkey, pos);
        if (end == std::string::npos)
            end = subkey.size();
        if (end > pos) {
            path += (path.empty() ? "" : "\\") + subkey.substr(pos, end - pos);
            levels.push_back(path);
        }
        pos = end + 1;
    }
    return levels;
}
