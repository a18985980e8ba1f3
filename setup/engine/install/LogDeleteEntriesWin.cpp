// The files the uninstaller deletes besides what the setup installed.
#include "InstallPhasesWin.h"

void LogDeleteEntries(const std::vector<TExpanded>& paths, TInstallContext& context)
{
    for (const TExpanded& path : paths)
        context.UndoLog().Add(ukRemoveFile, {path.Get(), ""}, ufUninstallOnly);
}
