// What the phases of the installation run share with the run itself: the
// uninstall log, the cancel check, the progress gauge, the uninstall files
// chosen in the directory phase, and what the end of setup is to do.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Undo.h"

// What the end of setup does after the run; the run hands it over once it
// is over.
struct TInstallOutcome {
    // Existing files moved aside: a rollback puts them back, so only the
    // run's end, once its journal says it is complete, deletes them.
    std::vector<std::string> Backups;
    std::vector<std::string> DeleteAfterInstallFiles;
    std::vector<std::string> DeleteAfterInstallDirs;
    bool NeedRestart = false;
};

class TInstallContext {
public:
    virtual ~TInstallContext() = default;

    TInstallOutcome Outcome;

    // The run's uninstall log: each change adds the records that take it
    // back, ahead of the change (WriteAhead.h).
    virtual TUndoChanges& UndoLog() = 0;
    // Raises the silent abort once the user has confirmed a cancel; lets
    // pending window messages run.
    virtual void CheckCancel() = 0;
    virtual void AdvanceGauge(uint64_t units) = 0;
    // The uninstall file pattern formatted with '0' (the uninstaller
    // program), '1' (the log) or '?' (both); empty when none was chosen.
    virtual std::string UninstallFileName(char which) const = 0;
    virtual bool UninstallRegistered() const = 0;
    // The file phase is done with file record `index` (copied, kept or
    // skipped), and the log in memory describes the machine.
    virtual void FileHandled(std::size_t index) = 0;
};

// Creates a folder and its missing parents, parents first. Each folder made
// is logged for removal (removed only when empty) unless `flags` has
// dfNoUninstall; with dfDeleteAfterInstall it is listed for deletion after
// setup instead; with bit 4 the shell is told. Raises the folder error text.
void CreateDirs(const std::string& path, uint8_t flags, TInstallContext& context);
