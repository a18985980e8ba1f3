// Path, environment, command-line, registry and version helpers that ask the
// platform. None of them raises: failures give empty texts and false.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "BareSystemWin.h"
#include "CmnFunc2.h"

// GetFileAttributes without the system's drive-not-ready box;
// INVALID_FILE_ATTRIBUTES when the path does not exist.
DWORD PathAttributes(const std::string& path);
bool IsDirectory(const std::string& path);
bool PathExists(const std::string& path);
// The names of the folders in `dir`, in the system's order, without "." and
// ".."; none when it cannot be listed.
std::vector<std::string> SubfolderNames(const std::string& dir);
// The system's full form of a path, its relative parts resolved; the path
// itself when the system cannot give one.
std::string FullPathName(const std::string& path);
// The 8.3 form of an existing path; the path itself when there is none.
std::string ShortPathOf(const std::string& path);
// Deletes a directory with everything in it, read-only files included. A
// junction or directory link, given or inside, is removed as a link: what it
// points to is left alone.
bool DeleteDirTree(const std::string& dir);

std::string WindowsDir();
std::string SystemDir();
// The value, kept in code page 936 as a name the system hands over (its short
// name where that code page cannot hold it; empty when neither fits).
std::string ReadEnvVar(const std::string& name);
// TMP, else TEMP, else the Windows directory; absolute, with a backslash.
std::string TempDir();
// A shell folder by its CSIDL number; empty before the new shell, whose
// shell32 lacks the functions it asks.
std::string SpecialFolderPath(int csidl);
// A value of HKLM\Software\Microsoft\Windows\CurrentVersion; empty before
// the new shell.
std::string CurrentVersionPath(const std::string& valueName);
std::string ProgramFilesPath();
std::string CommonFilesPath();

// This process's own command line, read the way the setup programs read it:
// whole, and without the program's name.
std::string WholeCommandLine();
std::string CommandTail();
int CommandParamCount();
// 0: the full path of this program; n >= 1: the n-th parameter.
std::string CommandParam(int index);

// Reads a REG_SZ or REG_EXPAND_SZ value (not expanded). On a missing value
// or another type it returns false and leaves `text` untouched.
bool ReadRegString(HKEY key, const std::string& valueName, std::string& text);
bool RegValuePresent(HKEY key, const std::string& valueName);
// Deletes a key with all its subkeys; a subkey that cannot be deleted is
// skipped, and then the key itself cannot be deleted either (false). A
// registry link, given or inside, is removed as a link: the key it names is
// left alone.
bool DeleteRegKeyTree(HKEY key, const std::string& subkeyName);

bool IsWinNT();
// Windows 4 or later (the Start-menu shell); asked once per process.
bool IsNewShell();
// Always true off NT; on NT whether the user may open the service manager
// for writing.
bool HasAdminRights();

// Writes to the given INI file, or to WIN.INI when the file name is empty.
bool WriteIniValue(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& fileName);
