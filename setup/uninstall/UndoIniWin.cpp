// The undo steps of INI entries, and the restore steps that put INI values
// and sections back; an empty file name means WIN.INI.
#include <stdexcept>

#include "CmnFunc2Win.h"
#include "FaultHookWin.h"
#include "SysErrorWin.h"
#include "UndoSystemWin.h"

namespace {

// Only the first byte of the key listing is examined, so a short buffer still tells empty from not
// empty.
constexpr DWORD SectionKeysBufferSize = 256;

std::string IniName(const std::string& file)
{
    return file.empty() ? "WIN.INI" : file;
}

// A removal whose result does not count: a key or section already gone is
// as good as removed.
void RemoveFromIni(const std::string& file, const char* section, const char* key)
{
    // When FaultStep reports a fault for this call, the removal is skipped without error.
    if (FaultStep(file.empty() ? "WriteProfileString" : "WritePrivateProfileString", IniName(file)))
        return;
    if (file.empty())
        WriteProfileStringA(section, key, nullptr);
    else
        WritePrivateProfileStringA(section, key, nullptr, file.c_str());
}

bool IniSectionIsEmpty(const std::string& section, const std::string& file)
{
    // Zero-filled so that `keys[0]` reads as empty even if nothing is written.
    char keys[SectionKeysBufferSize] = {};
    if (file.empty())
        GetProfileStringA(section.c_str(), nullptr, "", keys, SectionKeysBufferSize);
    else
        GetPrivateProfileStringA(section.c_str(), nullptr, "", keys, SectionKeysBufferSize, file.c_str());
    // A null key lists the section's key names, separated by NULs; a NUL first byte means there
    // are none.
    return keys[0] == '\0';
}

void WriteIniSection(const std::string& file, const std::string& section, const std::vector<std::string>& lines)
{
    // One string per line, and an empty one after the last.
    std::string text;
    // For example, lines {"a=1", "b=2"} give "a=1\0b=2\0\0".
    for (const std::string& line : lines)
        text += line + '\0';
    text += '\0';
    // A reported fault counts as a failed write and throws like a real one.
    const bool written =
        !FaultStep(file.empty() ? "WriteProfileSection" : "WritePrivateProfileSection", IniName(file)) &&
        (file.empty() ? WriteProfileSectionA(section.c_str(), text.c_str())
                      : WritePrivateProfileSectionA(section.c_str(), text.c_str(), file.c_str()));
    if (!written)
        throw std::runtime_error(SysErrorText(IniName(file), GetLastError()));
}

} // namespace

void TUndoSystemWin::IniRemoveKey(const std::string& file, const std::string& section, const std::string& key)
{
    RemoveFromIni(file, section.c_str(), key.c_str());
    // Removing the last key removes the section too, so no empty section is left behind.
    if (IniSectionIsEmpty(section, file))
        RemoveFromIni(file, section.c_str(), nullptr);
}

void TUndoSystemWin::IniRemoveSection(const std::string& file, const std::string& section)
{
    RemoveFromIni(file, section.c_str(), nullptr);
}

void TUndoSystemWin::RestoreIniValue(const std::string& file, const std::string& section, const std::string& key,
                                     const TIniValueState& state)
{
    if (state.Present) {
        // A value that was present is written back, and a failure throws with the system's error
        // text.
        if (!WriteIniValue(section, key, state.Value, file))
            throw std::runtime_error(SysErrorText(IniName(file), GetLastError()));
        return;
    }
    RemoveFromIni(file, section.c_str(), key.c_str());
    // The section goes only if it did not exist before and is now empty; a section that existed
    // stays even when empty.
    if (!state.SectionPresent && IniSectionIsEmpty(section, file))
        RemoveFromIni(file, section.c_str(), nullptr);
}

void TUndoSystemWin::RestoreIniSection(const std::string& file, const std::string& section,
                                       const TIniSectionState& state)
{
    // A section that existed is rewritten with its saved lines, replacing whatever it holds now.
    if (state.Present)
        WriteIniSection(file, section, state.Lines);
    else
        RemoveFromIni(file, section.c_str(), nullptr);
}
