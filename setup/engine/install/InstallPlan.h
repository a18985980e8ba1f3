// What an installation run will do, worked out before it changes anything:
// every folder, file, icon, INI value, registry value, the uninstall entry
// and the files the uninstaller deletes, in the order the run takes them,
// with the constants of their names expanded once. The executor only
// applies it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Constants.h"
#include "EntryLogRules.h"
#include "ProgmanCommands.h"
#include "SetupState.h"
#include "Undo.h"
#include "WizardResults.h"

// A text with its constants expanded, or the error the expansion raised.
// The error comes out of Get, so it is raised by the step that uses the
// text, where the user may be offered Retry and Ignore, and not before.
class TExpanded {
public:
    TExpanded() = default;
    TExpanded(const std::string& text, const TConstantValues& values) { Expand(text, values); }
    // Made again in place from `text`.
    void Expand(const std::string& text, const TConstantValues& values);
    // Made again in place from a text that holds no constants.
    void SetPlain(const std::string& text);

    const std::string& Get() const;
    bool Failed() const { return Failed_; }

private:
    std::string Text_;
    bool Failed_ = false;
};

struct TPlannedDir {
    TExpanded Path;
    // dfNoUninstall and dfDeleteAfterInstall.
    uint8_t Flags = 0;
    // A folder of the setup data, which may lie in the shared data folder;
    // the application folder never is one.
    bool FromRecord = false;
};

struct TPlannedFile {
    TFileRecord Record;
    TFileLocation Location;
    // Not for the uninstaller program, whose name is chosen on the disk.
    TExpanded Destination;
};

struct TPlannedIcon {
    // As in the setup data: "{group}\" in front names the program group.
    std::string Name;
    // The link's path without ".lnk", on the new shell.
    TExpanded LinkName;
    TExpanded Target;
    TExpanded Parameters;
    TExpanded WorkingDir;
    TExpanded IconFile;
    int32_t IconIndex = 0;

    // Raises the first expansion error of its texts.
    TProgmanItem Item() const;
};

struct TPlannedIniEntry {
    uint8_t Flags = 0;
    TExpanded File;
    TExpanded Section;
    TExpanded Key;
    TExpanded Value;
    // What the uninstall log gets for it; none also when a name failed.
    std::optional<TLogRecordSpec> LogRecord;
};

struct TPlannedRegEntry {
    TRegRecord Record;
    TExpanded SubKey;
    TExpanded ValueName;
    // For string values only; the other types are written as stored.
    TExpanded ValueData;
    std::optional<TLogRecordSpec> LogRecord;
};

// The Add/Remove Programs entry but its command, which names the uninstall
// files chosen on the disk.
struct TPlannedUninstallEntry {
    std::string TitleWithVersion;
    bool ReuseKey = false;
    std::string StubPath;
    TExpanded DisplayIcon;
    std::string DisplayVersion;
    std::string InstallLocation;
    uint32_t EstimatedSizeKB = 0;
};

// Where the file data lies: inside the loader file from FileDataOffset on,
// or, with an offset of 0, in slice files looked for from the source folder.
struct TFileDataSource {
    std::string SourceDir;
    std::string LoaderFile;
    int64_t FileDataOffset = 0;
    // Nobody is there to find a disk: a missing slice fails the run.
    bool NoDiskPrompt = false;
};

struct TInstallPlan {
    TInstallPlan() = default;
    TInstallPlan(TInstallPlan&&) = default;
    TInstallPlan& operator=(TInstallPlan&&) = default;
    // Out of line: one copy of what takes every part down.
    ~TInstallPlan();

    std::string AppName;
    bool AdminInstall = false;
    std::string WinDir;
    std::string AppDir;
    std::string GroupName;
    uint16_t Options = 0;
    // The shared data folder; empty where the system has none.
    std::string CommonAppDataDir;
    uint64_t TotalUnits = 0;

    std::vector<TPlannedDir> Dirs;
    // Only for a run that can be uninstalled: the uninstall entry is written
    // once the file phase has handled this many files.
    std::optional<std::size_t> FilesBeforeEntry;
    std::vector<TPlannedFile> Files;
    TFileDataSource FileData;
    bool IconsWanted = false;
    std::vector<TPlannedIcon> Icons;
    // Its parameters name the uninstall files chosen on the disk.
    TPlannedIcon UninstallIcon;
    std::vector<TPlannedIniEntry> IniEntries;
    std::vector<TPlannedRegEntry> RegEntries;
    TPlannedUninstallEntry UninstallEntry;
    std::vector<TExpanded> DeleteEntries;

    bool Uninstallable() const { return FilesBeforeEntry.has_value(); }
};

TInstallPlan MakeInstallPlan(const TSetupState& state, const TWizardResults& results);

enum class TInstallPhase {
    Dirs,
    // Reserves the uninstall files' number.
    UninstallFiles,
    Files,
    Icons,
    IniEntries,
    RegEntries,
    DeleteEntries,
    // Takes a cancel the user has confirmed meanwhile.
    CancelCheck,
    // The uninstall log as the run leaves it, which names the files moved
    // aside and the journal too.
    SaveLog,
    // The journal says the run is complete; then the files moved aside go,
    // and the journal: nothing is left to take back.
    FinishJournal,
};

// The phases the plan runs, in order; those with nothing to do are left out.
std::vector<TInstallPhase> InstallPhases(const TInstallPlan& plan);
// The status line a phase shows; none for one that keeps the last.
const char* PhaseStatus(TInstallPhase phase);

// Where a file or its temporary copy has been put.
struct TFilePlacement {
    uint8_t Flags = 0; // TFileFlag bits
    std::string Destination;
    // A file of that name was there before the run.
    bool Existed = false;
    // The new file waits here for the restart; empty when it is in place.
    std::string PendingFile;
    // ufRegServer when it is registered and in place, else 0.
    uint32_t ServerFlag = 0;
    // Its shared-use count is kept (a shared file on Windows 4 or later).
    bool CountsSharedUse = false;
};

// Adds what takes the placed file away: for the uninstall and the rollback
// a plain file, for the rollback only one the uninstall keeps or counts
// (a shared file's own record comes with its count). The uninstaller
// program's record is logged with its reserved name.
void LogFilePlacement(TUndoChanges& log, const TFilePlacement& placement);
