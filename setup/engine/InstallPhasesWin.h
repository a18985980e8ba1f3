// The later phases of the installation run, each working through its
// records of the setup data in order.
#pragma once

#include "InstallContextWin.h"

// Writes the Add/Remove Programs entry; false when this Windows has none or
// its key cannot be opened.
bool RegisterUninstall(TInstallContext& context);
// Program group and icons: shell links on the new shell, Program Manager
// items before it.
void CreateIcons(TInstallContext& context);
void WriteIniEntries(TInstallContext& context);
void WriteRegEntries(TInstallContext& context);
// Logs the files the uninstaller deletes; nothing is deleted now.
void LogDeleteEntries(TInstallContext& context);
