// Tells the shell that a file or folder changed, so that open Explorer
// windows and the Start Menu show it. The shell of NT 3.51 has no change
// notifications: there nothing is told.
#pragma once

#include <string>

// SHChangeNotify with one path and no second item. `flags` are those beside
// the path's type (such as SHCNF_FLUSH), which follows UseWideApi().
void NotifyShell(long event, unsigned flags, const std::string& path);
