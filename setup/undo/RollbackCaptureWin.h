// Records of what was there before a change, for a rollback to put back.
// Each reads the present state and adds its rollback-only record (kinds
// above LastUndoKind) to the log; call it right before the change.
#pragma once

#include <windows.h>

#include <string>

#include "Undo.h"

// `original` was moved aside to `backup`: a rollback moves it back over
// whatever then has its name.
void LogFileRestore(TUndoChanges& log, const std::string& backup, const std::string& original);
void LogAttributesRestore(TUndoChanges& log, const std::string& file, DWORD attributes);
void LogRegValueRestore(TUndoChanges& log, HKEY root, const std::string& subkey, const std::string& valueName);
// Only when the key exists: the whole tree, values and subkeys.
void LogRegKeyTreeRestore(TUndoChanges& log, HKEY root, const std::string& subkey);
// An empty file name means WIN.INI, as for the INI entries themselves.
void LogIniValueRestore(TUndoChanges& log, const std::string& file, const std::string& section, const std::string& key);
void LogIniSectionRestore(TUndoChanges& log, const std::string& file, const std::string& section);
void LogSharedCountRestore(TUndoChanges& log, const std::string& file);
