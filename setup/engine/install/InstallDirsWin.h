// The directory phase: the folders of the setup data, and the uninstall
// files' names.
#pragma once

#include <vector>

#include "Constants.h"
#include "InstallContextWin.h"
#include "InstallRules.h"

// The folders of the directory records. Those inside the all-users
// application-data folder are made for every user of the machine to add and
// change files in (on NT volumes with access lists); a record that names
// {commonappdata} where the system has no such folder is left out.
void CreateRecordDirs(const std::vector<TDirRecord>& dirs, const TConstantValues& values, TInstallContext& context);

// The first number 000-999 for which neither UNINST0.nnn nor UNINST1.nnn is
// in `appDir`. UNINST0.nnn is made at once (empty) to reserve the number,
// and logged. Raises the too-many-files text when every number is taken.
TUninstallFilePattern ChooseUninstallFiles(const std::string& appDir, TInstallContext& context);
