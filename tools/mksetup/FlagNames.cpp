/*
 * Tables of the names a description may use, each with the value of the matching constant.
 * TObjectReader reads the copy-mode, root-key and value-type tables as single choices and or-s the
 * values of every other table together as flag lists. LookUpName searches a table entry by entry
 * and compares names exactly, so case counts.
 */
#include "FlagNames.h"

#include "Struct.h"

const TNameTable SetupOptionNames = {
    {"ioNoLoaderPrompt", ioNoLoaderPrompt},
    {"ioUninstall", ioUninstall},
    {"ioOwnAppDir", ioOwnAppDir},
    {"ioNoDirPage", ioNoDirPage},
    {"ioNoGroupPage", ioNoGroupPage},
    {"ioOfferNoIcons", ioOfferNoIcons},
    {"ioForceRestart", ioForceRestart},
    {"ioPlainBackground", ioPlainBackground},
    {"ioDirUnderProgramFiles", ioDirUnderProgramFiles},
    {"ioUninstallIconAlways", ioUninstallIconAlways},
    {"ioReuseUninstallKey", ioReuseUninstallKey},
};

const TNameTable DirFlagNames = {
    {"dfNoUninstall", dfNoUninstall},
    {"dfDeleteAfterInstall", dfDeleteAfterInstall},
};

const TNameTable CopyModeNames = {
    {"cmNormal", cmNormal},
    {"cmOnlyIfAbsent", cmOnlyIfAbsent},
    {"cmAlwaysReplace", cmAlwaysReplace},
    {"cmKeepNewerSilently", cmKeepNewerSilently},
};

const TNameTable FileFlagNames = {
    {"ffConfirmOverwrite", ffConfirmOverwrite},
    {"ffNoUninstall", ffNoUninstall},
    {"ffReplaceOnRestart", ffReplaceOnRestart},
    {"ffDeleteAfterInstall", ffDeleteAfterInstall},
    {"ffRegisterServer", ffRegisterServer},
    {"ffSharedCount", ffSharedCount},
    {"ffReadme", ffReadme},
    {"ffUninstallerProgram", ffUninstallerProgram},
};

const TNameTable VersionFlagNames = {
    {"vfCompareTimes", vfCompareTimes},
    {"vfHasVersion", vfHasVersion},
};

const TNameTable IniFlagNames = {
    {"ifRemoveKeyAtUninstall", ifRemoveKeyAtUninstall},
    {"ifRemoveSectionAtUninstall", ifRemoveSectionAtUninstall},
};

const TNameTable RegFlagNames = {
    {"rfKeepExistingValue", rfKeepExistingValue},
    {"rfRemoveValueAtUninstall", rfRemoveValueAtUninstall},
    {"rfBlankDefaultAtUninstall", rfBlankDefaultAtUninstall},
    {"rfRemoveKeyAtUninstall", rfRemoveKeyAtUninstall},
};

const TNameTable RunFlagNames = {
    {"rnNoWait", rnNoWait},
};

// These are the platform's predefined registry root handle values; none of them is 0, which
// ReadReg depends on.
const TNameTable RegRootKeyNames = {
    {"HKEY_CLASSES_ROOT", 0x80000000}, {"HKEY_CURRENT_USER", 0x80000001},   {"HKEY_LOCAL_MACHINE", 0x80000002},
    {"HKEY_USERS", 0x80000003},        {"HKEY_CURRENT_CONFIG", 0x80000005}, {"HKEY_DYN_DATA", 0x80000006},
};

// "none" gives rtNone, the same value ReadReg uses when ValueType is absent.
const TNameTable RegValueTypeNames = {
    {"none", rtNone},       {"REG_SZ", rtString},     {"REG_EXPAND_SZ", rtExpandString},
    {"REG_DWORD", rtDword}, {"REG_BINARY", rtBinary},
};

bool LookUpName(const TNameTable& table, const std::string& name, uint32_t& value)
{
    // The first entry with an equal name wins; on no match value is left untouched.
    for (const TNamedValue& entry : table) {
        if (name == entry.Name) {
            value = entry.Value;
            return true;
        }
    }
    return false;
}
