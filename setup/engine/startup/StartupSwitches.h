// The engine's command line: loader mode ("/SL" with the loader's path and
// two offsets) or the setup data beside the engine, and the "/DIR=" and
// "/GROUP=" switches, beside the unattended ones (UnattendedSwitches.h).
#pragma once

#include <string>
#include <vector>

#include "SetupState.h"

// The group field of the setup programs holds this many bytes.
inline constexpr std::size_t MaxGroupNameBytes = 63;

// `params[0]` is the engine's own path, the rest its parameters. Raises
// EError with the conversion error's text when an offset of
// "/SL" is not a number. A "/GROUP=" value is cut to the group field's size.
// Any other parameter is read as an unattended switch, whose faults
// (an unknown switch, a missing value) the result's Unattended.Error holds.
TStartupSwitches ParseStartupSwitches(const std::vector<std::string>& params);

// A decimal 32-bit integer, or EError.
std::int32_t ParseDecimal(const std::string& text);
