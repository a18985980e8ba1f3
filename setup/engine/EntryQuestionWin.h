// The question after an INI or registry entry failed.
#pragma once

#include <string>

enum class TEntryAnswer { Retry, Ignore };

// Abort/Retry/Ignore with Retry as the default; Abort (or a box that could
// not be shown) raises the silent abort.
TEntryAnswer AskRetryIgnoreAbort(const std::string& text);
