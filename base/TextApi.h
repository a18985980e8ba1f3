// Which form of a name the system hands over the programs may keep, and
// what they say when there is none.
#pragma once

#include <string>
#include <string_view>

#include "TextApiChoice.h"

// A name the system hands over (a path, a folder) is kept in code page 936:
// as it is when it converts there and back unchanged, else as the short
// name the system keeps for it when that one does, else not at all.
enum class TKeptName { AsIs, ShortName, Refused };

TKeptName ChooseKeptName(bool nameFitsIn936, bool shortNameFitsIn936);

// The error a refused name raises; `shownName` is the name as well as code
// page 936 can show it.
std::string NameOutside936Text(std::string_view shownName);
