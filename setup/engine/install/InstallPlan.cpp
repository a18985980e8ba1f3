/*
 * Turns the setup state and the wizard's answers into the plan the run works from. Every record's
 * strings are expanded against one set of constant values. An expansion error is stored in its
 * TExpanded and raised only when the run calls Get, so a bad constant fails only the step that
 * uses that text. InstallPhases derives the phase order from the plan, and LogFilePlacement picks
 * the uninstall and rollback records for a file put in place.
 */
#include "InstallPlan.h"

#include <utility>

#include "Error.h"
#include "InstallRules.h"
#include "Msgs.h"
#include "RollbackRecords.h"
#include "UninstallEntry.h"

void TExpanded::Expand(const std::string& text, const TConstantValues& values)
{
    // The error's text takes the place of the expansion in Text_; Get raises it again as a new
    // EError.
    Failed_ = false;
    try {
        Text_ = ExpandConstants(text, values);
    } catch (const EError& error) {
        Text_ = error.what();
        Failed_ = true;
    }
}

void TExpanded::SetPlain(const std::string& text)
{
    Text_ = text;
    Failed_ = false;
}

const std::string& TExpanded::Get() const
{
    if (Failed_)
        throw EError(Text_);
    return Text_;
}

// Each expanded part goes through Get here, so the first one that failed to expand raises its
// error.
TProgmanItem TPlannedIcon::Item() const
{
    return {Name, Target.Get(), Parameters.Get(), WorkingDir.Get(), IconFile.Get(), IconIndex};
}

namespace {

// The plans of `records` made in place, by `plan` (planned, record, index),
// in a vector of their number.
template <class TPlanned, class TRecord, class TPlan>
std::vector<TPlanned> PlanEach(const std::vector<TRecord>& records, TPlan plan)
{
    // The vector is built at the records' size, so result i always belongs to record i. PlanFiles
    // relies on this to pair each record with FileLocations[index].
    std::vector<TPlanned> planned(records.size());
    for (std::size_t index = 0; index < records.size(); ++index)
        plan(planned[index], records[index], index);
    return planned;
}

// The same after `first` planned otherwise, for the records `plan` does not
// leave out (it returns false for those).
template <class TPlanned, class TRecord, class TPlan>
std::vector<TPlanned> PlanKept(const std::vector<TRecord>& records, TPlan plan, std::size_t first = 0)
{
    // The first `first` slots are left for the caller. Each kept record fills the next free slot,
    // and a left-out one lets the next record reuse it. For example, with first 1 and three
    // records, the second left out, the vector starts at 4, count ends at 3, and the erase trims
    // it to 3.
    std::vector<TPlanned> planned(first + records.size());
    std::size_t count = first;
    for (const TRecord& record : records)
        count += plan(planned[count], record) ? 1 : 0;
    planned.erase(planned.begin() + static_cast<std::ptrdiff_t>(count), planned.end());
    return planned;
}

std::vector<TPlannedDir> PlanDirs(const TSetupState& state, const std::string& appDir, const TConstantValues& values)
{
    std::vector<TPlannedDir> dirs = PlanKept<TPlannedDir>(
        state.Dirs,
        [&](TPlannedDir& dir, const TDirRecord& record) {
            // A record for which NamesAbsentDataFolder holds is dropped from the plan rather than
            // planned to fail.
            if (NamesAbsentDataFolder(record.DirName, values))
                return false;
            dir.Path.Expand(record.DirName, values);
            // Only these two bits reach the directory phase; any other flag of the record is
            // dropped here.
            dir.Flags = record.Flags & (dfNoUninstall | dfDeleteAfterInstall);
            dir.FromRecord = true;
            return true;
        },
        1);
    // Slot 0 is the application folder, set plain so it can never fail to expand.
    dirs[0].Path.SetPlain(appDir);
    return dirs;
}

std::vector<TPlannedFile> PlanFiles(const TSetupState& state, const TConstantValues& values)
{
    return PlanEach<TPlannedFile>(state.Files, [&](TPlannedFile& file, const TFileRecord& record, std::size_t index) {
        file.Record = record;
        file.Location = state.FileLocations[index];
        // The uninstaller program's destination is left unexpanded: the run names it from the
        // uninstall file pattern chosen in its directory phase.
        if (!(record.Flags & ffUninstallerProgram))
            file.Destination.Expand(record.DestName, values);
    });
}

void PlanIcon(TPlannedIcon& icon, const TIconRecord& record, const TConstantValues& values)
{
    icon.Name = record.IconName;
    icon.LinkName.Expand(record.IconName, values);
    icon.Target.Expand(record.Target, values);
    icon.Parameters.Expand(record.Parameters, values);
    icon.WorkingDir.Expand(record.WorkingDir, values);
    icon.IconFile.Expand(record.IconFile, values);
    icon.IconIndex = record.IconIndex;
}

// Its parameters are left to the run.
void PlanUninstallIcon(TPlannedIcon& icon, const TSetupState& state, const TConstantValues& values)
{
    // The link is placed under {group}; only its name is expanded, while the target and working
    // folder are plain paths under WinDir.
    icon.Name = "{group}\\" + UninstallIconTitle(state.Header);
    icon.LinkName.Expand(icon.Name, values);
    icon.Target.SetPlain(UninstallStubPath(state.WinDir));
    icon.WorkingDir.SetPlain(state.WinDir);
}

void PlanIniEntry(TPlannedIniEntry& entry, const TIniRecord& record, const TConstantValues& values)
{
    entry.Flags = record.Flags;
    entry.File.Expand(record.IniFile, values);
    entry.Section.Expand(record.Section, values);
    entry.Key.Expand(record.Key, values);
    entry.Value.Expand(record.Value, values);
    // The uninstall record is made only when file, section and key all expanded. Otherwise
    // LogRecord keeps its default, and the failure surfaces when the run calls Get. The value
    // plays no part in the record.
    if (!entry.File.Failed() && !entry.Section.Failed() && !entry.Key.Failed())
        entry.LogRecord = IniEntryLogRecord(record.Flags, entry.File.Get(), entry.Section.Get(), entry.Key.Get());
}

void PlanRegEntry(TPlannedRegEntry& entry, const TRegRecord& record, const TConstantValues& values)
{
    entry.Record = record;
    entry.SubKey.Expand(record.SubKey, values);
    entry.ValueName.Expand(record.ValueName, values);
    // Only the string types carry text to expand; other types leave ValueData unexpanded, and
    // their data stays in Record.
    if (record.ValueType == rtString || record.ValueType == rtExpandString)
        entry.ValueData.Expand(record.ValueData, values);
    if (!entry.SubKey.Failed() && !entry.ValueName.Failed())
        entry.LogRecord = RegEntryLogRecord(record.Flags, record.ValueType, record.RootKey, entry.SubKey.Get(),
                                            entry.ValueName.Get());
}

// The list shows the program's own icon; a setup without a program in its
// folder shows the uninstaller's.
void PlanUninstallEntry(TPlannedUninstallEntry& entry, const TSetupState& state, const std::string& appDir,
                        const TConstantValues& values)
{
    entry.TitleWithVersion = state.Header.TitleWithVersion;
    entry.ReuseKey = (state.Header.Options & ioReuseUninstallKey) != 0;
    entry.StubPath = UninstallStubPath(state.WinDir);
    const std::string program = MainProgramDestName(state.Files);
    // An empty name means no main program was found among the files, so the stub's path is used
    // plain.
    if (program.empty())
        entry.DisplayIcon.SetPlain(entry.StubPath);
    else
        entry.DisplayIcon.Expand(program, values);
    entry.DisplayVersion = DisplayVersionOf(entry.TitleWithVersion);
    entry.InstallLocation = appDir;
    entry.EstimatedSizeKB = EstimatedSizeKB(state.TotalFileBytes);
}

} // namespace

TInstallPlan::~TInstallPlan() = default;

TInstallPlan MakeInstallPlan(const TSetupState& state, const TWizardResults& results)
{
    const TConstantValues values = ConstantValuesOf(state, results.AppDir, results.GroupName);
    TInstallPlan plan;
    plan.AppName = state.Header.Title;
    plan.AdminInstall = state.IsAdmin;
    plan.WinDir = state.WinDir;
    plan.AppDir = results.AppDir;
    plan.GroupName = results.GroupName;
    plan.Options = state.Header.Options;
    plan.CommonAppDataDir = state.CommonAppDataDir;
    plan.TotalUnits = InstallUnits(state);
    plan.Dirs = PlanDirs(state, results.AppDir, values);
    // FilesBeforeEntry is worked out only for a setup with ioUninstall; otherwise it keeps its
    // default.
    if (state.Header.Options & ioUninstall)
        plan.FilesBeforeEntry = FilesBeforeUninstallEntry(state.Files);
    plan.Files = PlanFiles(state, values);
    plan.FileData = {state.SourceDir, state.LoaderFile, state.FileDataOffset, state.Unattended.Unattended()};
    plan.IconsWanted = !results.NoIconsChosen && state.GroupWanted;
    plan.Icons = PlanEach<TPlannedIcon>(state.Icons, [&](TPlannedIcon& icon, const TIconRecord& record, std::size_t) {
        PlanIcon(icon, record, values);
    });
    PlanUninstallIcon(plan.UninstallIcon, state, values);
    plan.IniEntries =
        PlanEach<TPlannedIniEntry>(state.IniEntries, [&](TPlannedIniEntry& entry, const TIniRecord& record,
                                                         std::size_t) { PlanIniEntry(entry, record, values); });
    plan.RegEntries =
        PlanEach<TPlannedRegEntry>(state.RegEntries, [&](TPlannedRegEntry& entry, const TRegRecord& record,
                                                         std::size_t) { PlanRegEntry(entry, record, values); });
    PlanUninstallEntry(plan.UninstallEntry, state, results.AppDir, values);
    plan.DeleteEntries = PlanKept<TExpanded>(state.DeleteEntries, [&](TExpanded& path, const TDeleteRecord& record) {
        if (NamesAbsentDataFolder(record.DeletePath, values))
            return false;
        path.Expand(record.DeletePath, values);
        return true;
    });
    return plan;
}

std::vector<TInstallPhase> InstallPhases(const TInstallPlan& plan)
{
    using P = TInstallPhase;
    // Fourteen slots are the most the calls below can fill: two single phases first, five pairs,
    // then two at the end.
    P phases[14];
    std::size_t count = 0;
    const auto when = [&](bool wanted, P phase) {
        if (wanted)
            phases[count++] = phase;
    };
    when(true, P::Dirs);
    when(plan.Uninstallable(), P::UninstallFiles);
    // Every phase from the files on takes a cancel, also one left out.
    const std::pair<bool, P> checked[] = {{true, P::Files},
                                          {plan.IconsWanted, P::Icons},
                                          {!plan.IniEntries.empty(), P::IniEntries},
                                          {!plan.RegEntries.empty(), P::RegEntries},
                                          {true, P::DeleteEntries}};
    for (const auto& [wanted, phase] : checked) {
        when(wanted, phase);
        // For example, a plan that is not uninstallable and has no icons, INI or registry entries
        // gives nine phases: Dirs, Files, four CancelChecks, DeleteEntries, CancelCheck and
        // FinishJournal.
        when(true, P::CancelCheck);
    }
    when(plan.Uninstallable(), P::SaveLog);
    when(true, P::FinishJournal);
    return std::vector<P>(phases, phases + count);
}

const char* PhaseStatus(TInstallPhase phase)
{
    switch (phase) {
    case TInstallPhase::Dirs:
        return Msgs::StatusCreatingDirs;
    case TInstallPhase::Files:
        return Msgs::StatusCopyingFiles;
    case TInstallPhase::Icons:
        return Msgs::StatusCreatingIcons;
    case TInstallPhase::IniEntries:
        return Msgs::StatusWritingIni;
    case TInstallPhase::RegEntries:
        return Msgs::StatusWritingRegistry;
    case TInstallPhase::SaveLog:
        return Msgs::StatusSavingUninstall;
    // UninstallFiles, CancelCheck, DeleteEntries and FinishJournal have no text of their own, and
    // the caller gets nullptr for them.
    default:
        return nullptr;
    }
}

void LogFilePlacement(TUndoChanges& log, const TFilePlacement& placement)
{
    const uint8_t flags = placement.Flags;
    // A plain file gets one record that serves both uninstall and rollback. It carries the pending
    // restart name and ufExisted when a file was already there.
    if (!(flags & (ffUninstallerProgram | ffNoUninstall | ffSharedCount))) {
        log.Add(ukRemoveFile, {placement.Destination, placement.PendingFile},
                (placement.Existed ? uint32_t{ufExisted} : 0) | placement.ServerFlag);
        return;
    }
    // The uninstaller program with neither flag gets nothing here: the record written when its
    // name was reserved already takes it away.
    if (!(flags & (ffNoUninstall | ffSharedCount)))
        return;
    // With ffNoUninstall or ffSharedCount only a rollback removes the file. That covers the file
    // waiting for the restart, or the destination when it is new. An existing destination gets no
    // removal.
    if (!placement.PendingFile.empty())
        AddRollbackRemoval(log, placement.PendingFile, rrPendingFile);
    else if (!placement.Existed)
        AddRollbackRemoval(log, placement.Destination, rrFile);
    // Until its count is written a new shared file is taken away by the
    // record above alone; this one is for the uninstall.
    if (placement.CountsSharedUse && !placement.Existed && placement.PendingFile.empty())
        log.Add(ukRemoveFile, {placement.Destination, ""}, 0);
}
