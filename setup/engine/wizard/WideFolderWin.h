// A folder the user gave as wide text, kept in code page 936.
#pragma once

#include <string_view>

#include "NameRules.h"

// CheckFolderCodePage with the system's short name for `folder`.
TNameCheck CheckWideFolder(std::wstring_view folder);
