// What the programs say of a name the system hands over that neither code
// page 936 nor its short name can hold (which form they keep:
// ChooseKeptName in TextApiChoice.h).
#pragma once

#include <string>
#include <string_view>

#include "TextApiChoice.h"

// The error a refused name raises; `shownName` is the name as well as code
// page 936 can show it.
std::string NameOutside936Text(std::string_view shownName);
