// The files the uninstaller deletes besides what the setup installed.
#include "Constants.h"
#include "InstallPhasesWin.h"
#include "WizardResults.h"

void LogDeleteEntries(TInstallContext& context)
{
    const TSetupState& state = SetupState();
    const TWizardResults& wizard = WizardResults();
    const TConstantValues values = ConstantValuesOf(state, wizard.AppDir, wizard.GroupName);
    for (const TDeleteRecord& record : state.DeleteEntries) {
        if (!NamesAbsentDataFolder(record.DeletePath, values))
            context.UndoLog().Add(ukRemoveFile, {ExpandConstants(record.DeletePath, values), ""}, ufUninstallOnly);
    }
}
