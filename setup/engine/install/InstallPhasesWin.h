// The later phases of the installation run, each working through its part
// of the plan in order.
#pragma once

#include <string>
#include <vector>

#include "InstallContextWin.h"
#include "InstallPlan.h"

// Writes the Add/Remove Programs entry; false when this Windows has none or
// its key cannot be opened.
bool RegisterUninstall(const TPlannedUninstallEntry& entry, TInstallContext& context);

// Program group and icons: shell links on the new shell, Program Manager
// items before it. A link the user had under an icon's name goes aside into
// the outcome's backups, which only a successful setup may delete.
void CreateIcons(const TInstallPlan& plan, TInstallContext& context);
void WriteIniEntries(const std::vector<TPlannedIniEntry>& entries, TInstallContext& context);
void WriteRegEntries(const std::vector<TPlannedRegEntry>& entries, TInstallContext& context);
// Logs the files the uninstaller deletes; nothing is deleted now.
void LogDeleteEntries(const std::vector<TExpanded>& paths, TInstallContext& context);
