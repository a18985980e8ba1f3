// The uninstall files' names, chosen in the directory phase.
#pragma once

#include "InstallContextWin.h"
#include "InstallRules.h"

// The first number 000-999 for which neither UNINST0.nnn nor UNINST1.nnn is
// in `appDir`. UNINST0.nnn is made at once (empty) to reserve the number,
// and logged. Raises the too-many-files text when every number is taken.
TUninstallFilePattern ChooseUninstallFiles(const std::string& appDir, TInstallContext& context);
