// The system functions that take a name, for the programs without a C or C++
// run time. Names are held in code page 936; on the NT family with that code
// page they reach the wide functions converted from it, so that a name with
// Chinese in it is found whatever the system's ANSI code page is. Elsewhere
// (UsesWideApi) they go to the ANSI functions as they are. Each returns what
// the system function returns and leaves its error code.
#pragma once

#include <windows.h>

HANDLE BareCreateFile(const char* path, DWORD access, DWORD share, DWORD disposition);
DWORD BareFileAttributes(const char* path);
BOOL BareDeleteFile(const char* path);
BOOL BareCreateDirectory(const char* path, SECURITY_ATTRIBUTES* security);
BOOL BareRemoveDirectory(const char* path);
// The flags of the file system on the volume whose root is `root`.
BOOL BareVolumeFlags(const char* root, DWORD* flags);
// GetFileSecurity.
BOOL BareFileSecurity(const char* path, SECURITY_INFORMATION what, PSECURITY_DESCRIPTOR descriptor, DWORD size,
                      DWORD* needed);
// CreateProcess with no program name (the command line's first word names
// it), no inherited handles, no creation flags, this process's environment,
// folder and start-up defaults.
BOOL BareCreateProcess(char* command, PROCESS_INFORMATION* process);
