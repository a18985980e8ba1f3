// The directory phase: the folders of the setup data, and the uninstall
// files' names.
#pragma once

#include <vector>

#include "InstallContextWin.h"
#include "InstallPlan.h"
#include "InstallRules.h"

// The application folder, then the folders of the directory records. Those
// of the records inside the all-users application-data folder
// `commonAppDataDir` are made for every user of the machine to add and
// change files in (on NT volumes with access lists).
void CreatePlannedDirs(const std::vector<TPlannedDir>& dirs, const std::string& commonAppDataDir,
                       TInstallContext& context);

// The first number 000-999 for which neither UNINST0.nnn nor UNINST1.nnn is
// in `appDir`. UNINST0.nnn is made at once (empty) to reserve the number,
// and logged. Raises the too-many-files text when every number is taken.
TUninstallFilePattern ChooseUninstallFiles(const std::string& appDir, TInstallContext& context);
