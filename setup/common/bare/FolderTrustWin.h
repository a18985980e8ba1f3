// Whether the setup programs may trust what lies in a folder: nobody but the
// administrators may have changed it, and no link leads there. It links no C
// or C++ run time.
#pragma once

#include <windows.h>

// Whether someone other than the administrators, the system, the installer
// service and this process's own account may change `path` (a file or a
// folder: write it, add to it, delete it or change its access list). Also
// true when its access list cannot be read, and on a volume without access
// lists; false where the system has none (the 95 family).
bool OthersMayChange(const char* path);

// Whether `path` or any folder on the way to it is a reparse point (a
// junction, a mount point, a symbolic link), or cannot be looked at: what is
// reached through it may lie anywhere.
bool ReachedThroughLink(const char* path);

// Whether a program with the administrators' rights may use the file `path`:
// neither the file nor the folder that holds it may be changed by others,
// and no link leads there. What it does with the file (run it, follow what
// it says) could otherwise be chosen by any user.
bool OnlyAdministratorsMayChange(const char* path);

// Whether the volume that holds `path` keeps access lists.
bool VolumeKeepsAccessLists(const char* path);
