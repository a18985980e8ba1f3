// The undo steps of INI entries; an empty file name means WIN.INI.
#include "UndoSystemWin.h"

namespace {

constexpr DWORD SectionKeysBufferSize = 256;

void WriteIni(const std::string& file, const char* section, const char* key)
{
    if (file.empty())
        WriteProfileStringA(section, key, nullptr);
    else
        WritePrivateProfileStringA(section, key, nullptr, file.c_str());
}

bool IniSectionIsEmpty(const std::string& section, const std::string& file)
{
    char keys[SectionKeysBufferSize] = {};
    if (file.empty())
        GetProfileStringA(section.c_str(), nullptr, "", keys, SectionKeysBufferSize);
    else
        GetPrivateProfileStringA(section.c_str(), nullptr, "", keys, SectionKeysBufferSize, file.c_str());
    return keys[0] == '\0';
}

} // namespace

void TUndoSystemWin::IniRemoveKey(const std::string& file, const std::string& section, const std::string& key)
{
    WriteIni(file, section.c_str(), key.c_str());
    if (IniSectionIsEmpty(section, file))
        WriteIni(file, section.c_str(), nullptr);
}

void TUndoSystemWin::IniRemoveSection(const std::string& file, const std::string& section)
{
    WriteIni(file, section.c_str(), nullptr);
}
