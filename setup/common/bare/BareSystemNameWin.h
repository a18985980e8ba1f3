// The names and texts the system hands over, in code page 936, for the
// programs without a C or C++ run time: on the NT family with that code page
// through the wide functions, as the ANSI ones would change a name outside
// the system's own code page; elsewhere (UsesWideApi) through the ANSI ones
// as they are. A name is kept as AppendSystemName keeps it: as it is, else
// by its short name, else refused with NameOutside936Error.
#pragma once

#include "BareString.h"

// The process's command line. A character code page 936 lacks becomes '?',
// which no name the programs use holds: what it names is then not found.
bool BareCommandLine(TBareString& line);
// This program's own file, whole path.
bool BareModuleFileName(TBareString& path);
// False when the variable is not set, is empty or its name cannot be kept.
bool BareEnvironmentVariable(const char* name, TBareString& value);
bool BareWindowsDirectory(TBareString& dir);
// The whole path of `path` (GetFullPathName).
bool BareFullPathName(const char* path, TBareString& full);
