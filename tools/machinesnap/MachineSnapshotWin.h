// The state of the machine that an installation touches, as text that
// compares with diff: the files under the Windows, Program Files and Start
// Menu folders with their sizes and CRCs, the registry keys and values under
// HKLM\Software and HKCU\Software, and the pending renames of the next
// restart (WININIT.INI is a file of the Windows folder). Paths that begin
// with one of `excluded` are left out.
#pragma once

#include <string>
#include <vector>

std::string MachineSnapshot(const std::vector<std::string>& excluded);
