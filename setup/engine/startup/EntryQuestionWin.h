// The Abort/Retry/Ignore question after a step of the installation failed
// (an INI or registry entry, a file, a server registration).
#pragma once

#include <windows.h>

#include <string>

enum class TEntryAnswer { Retry, Ignore };

// Abort/Retry/Ignore under `caption` (empty: the application's title), with
// `defaultButton` (MB_DEFBUTTON1 is Abort, MB_DEFBUTTON2 Retry) as the
// default. Abort, or a box that could not be shown, raises the silent abort.
TEntryAnswer AskRetryIgnoreAbort(const std::string& text, const std::string& caption = "",
                                 UINT defaultButton = MB_DEFBUTTON2);
