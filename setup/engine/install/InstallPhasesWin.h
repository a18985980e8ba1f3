// The later phases of the installation run, each working through its
// records of the setup data in order.
#pragma once

#include "InstallContextWin.h"

// Writes the Add/Remove Programs entry; false when this Windows has none or
// its key cannot be opened.
bool RegisterUninstall(TInstallContext& context);
#include <string>
#include <vector>

// Program group and icons: shell links on the new shell, Program Manager
// items before it. A link the user had under an icon's name goes aside into
// `backups`, which only a successful setup may delete.
void CreateIcons(TInstallContext& context, std::vector<std::string>& backups);
void WriteIniEntries(TInstallContext& context);
void WriteRegEntries(TInstallContext& context);
// Logs the files the uninstaller deletes; nothing is deleted now.
void LogDeleteEntries(TInstallContext& context);
