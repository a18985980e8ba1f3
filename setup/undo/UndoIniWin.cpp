// The undo steps of INI entries, and the restore steps that put INI values
// and sections back; an empty file name means WIN.INI.
#include <optional>

#include "CmnFunc2Win.h"
#include "FaultHookWin.h"
#include "HandleWin.h"
#include "SysErrorWin.h"
#include "UndoRules.h"
#include "UndoSystemWin.h"

namespace {

constexpr DWORD SectionKeysBufferSize = 256;
// A file larger than this holds more than blanks left by removed entries.
constexpr DWORD BlankIniFileLimit = 4096;

std::string IniName(const std::string& file)
{
    return file.empty() ? "WIN.INI" : file;
}

// A key, section or file already gone is as good as removed; a file that
// cannot be written fails the step.
void RemoveFromIni(const std::string& file, const char* section, const char* key)
{
    const bool removed = !FaultStep(file.empty() ? "WriteProfileString" : "WritePrivateProfileString", IniName(file)) &&
                         (file.empty() ? WriteProfileStringA(section, key, nullptr)
                                       : WritePrivateProfileStringA(section, key, nullptr, file.c_str()));
    const DWORD error = removed ? ERROR_SUCCESS : GetLastError();
    if (!removed && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        RaiseSysError(IniName(file), error);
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

void WriteIniSection(const std::string& file, const std::string& section, const std::vector<std::string>& lines)
{
    // One string per line, and an empty one after the last.
    std::string text;
    for (const std::string& line : lines)
        text += line + '\0';
    text += '\0';
    const bool written =
        !FaultStep(file.empty() ? "WriteProfileSection" : "WritePrivateProfileSection", IniName(file)) &&
        (file.empty() ? WriteProfileSectionA(section.c_str(), text.c_str())
                      : WritePrivateProfileSectionA(section.c_str(), text.c_str(), file.c_str()));
    if (!written)
        RaiseSysError(IniName(file), GetLastError());
}

// The whole text of a small file; nothing when it cannot be read or is too
// large to be a blank one.
std::optional<std::string> SmallFileText(const std::string& path)
{
    THandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const DWORD size = GetFileSize(file.Get(), nullptr);
    if (size == INVALID_FILE_SIZE || size > BlankIniFileLimit)
        return std::nullopt;
    std::string text(size, '\0');
    DWORD read = 0;
    if (size != 0 && (!ReadFile(file.Get(), text.data(), size, &read, nullptr) || read != size))
        return std::nullopt;
    return text;
}

} // namespace

void TUndoSystemWin::IniRemoveKey(const std::string& file, const std::string& section, const std::string& key)
{
    RemoveFromIni(file, section.c_str(), key.c_str());
    if (IniSectionIsEmpty(section, file))
        RemoveFromIni(file, section.c_str(), nullptr);
}

void TUndoSystemWin::IniRemoveSection(const std::string& file, const std::string& section)
{
    RemoveFromIni(file, section.c_str(), nullptr);
}

// Like the removals of entries, this one does not count: a file that stays
// costs the user nothing.
void TUndoSystemWin::RemoveIniFileIfBlank(const std::string& file)
{
    const std::string path = IniFilePath(file, WindowsDir());
    const std::optional<std::string> text = SmallFileText(path);
    if (text && IsBlankIniText(*text) && !FaultStep("DeleteFile", path))
        DeleteFileA(path.c_str());
}

void TUndoSystemWin::RestoreIniValue(const std::string& file, const std::string& section, const std::string& key,
                                     const TIniValueState& state)
{
    if (state.Present) {
        if (!WriteIniValue(section, key, state.Value, file))
            RaiseSysError(IniName(file), GetLastError());
        return;
    }
    RemoveFromIni(file, section.c_str(), key.c_str());
    if (!state.SectionPresent && IniSectionIsEmpty(section, file))
        RemoveFromIni(file, section.c_str(), nullptr);
}

void TUndoSystemWin::RestoreIniSection(const std::string& file, const std::string& section,
                                       const TIniSectionState& state)
{
    if (state.Present)
        WriteIniSection(file, section, state.Lines);
    else
        RemoveFromIni(file, section.c_str(), nullptr);
}
