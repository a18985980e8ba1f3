// Which uninstall-log record an INI or registry entry leaves, by its flags,
// and the levels of a registry key path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TLogRecordSpec {
    uint8_t Kind = 0;
    std::vector<std::string> Strings;
    uint32_t Extra = 0;
    bool operator==(const TLogRecordSpec& other) const
    {
        return Kind == other.Kind && Strings == other.Strings && Extra == other.Extra;
    }
};

// `flags` are the TIniFlag bits; the texts are expanded.
std::optional<TLogRecordSpec> IniEntryLogRecord(uint8_t flags, const std::string& file, const std::string& section,
                                                const std::string& key);
// `flags` are the TRegFlag bits, `valueType` a TRegValueType; the texts are
// expanded. A key-only entry asked to remove its value removes its key
// instead, once nothing else is in it.
std::optional<TLogRecordSpec> RegEntryLogRecord(uint8_t flags, uint8_t valueType, uint32_t root,
                                                const std::string& subkey, const std::string& valueName);

// "A\B\C" gives "A", "A\B", "A\B\C": each key a creation may have to make,
// parent first. Empty parts (doubled or outer backslashes) are skipped; a
// backslash inside a double-byte character does not separate.
std::vector<std::string> RegistryKeyLevels(const std::string& subkey);
