#pragma once
// The names a setup description uses for options, flags, modes, registry
// roots and value types, as the setup programs name them.

#include <cstdint>
#include <string>
#include <vector>

struct TNamedValue {
    const char* Name;
    uint32_t Value;
};

using TNameTable = std::vector<TNamedValue>;

extern const TNameTable SetupOptionNames;
extern const TNameTable DirFlagNames;
extern const TNameTable CopyModeNames;
extern const TNameTable FileFlagNames;
extern const TNameTable VersionFlagNames;
extern const TNameTable IniFlagNames;
extern const TNameTable RegFlagNames;
extern const TNameTable RunFlagNames;
extern const TNameTable RegRootKeyNames;
extern const TNameTable RegValueTypeNames;

// The value of `name`, or false when the table lacks it.
bool LookUpName(const TNameTable& table, const std::string& name, uint32_t& value);
