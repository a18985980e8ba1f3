#include "InstallPlan.h"

#include <utility>

#include "Error.h"
#include "InstallRules.h"
#include "Msgs.h"
#include "RollbackRecords.h"
#include "UninstallEntry.h"

TExpanded::TExpanded(const std::string& text, const TConstantValues& values)
{
    try {
        Text_ = ExpandConstants(text, values);
    } catch (const EError& error) {
        Text_ = error.what();
        Failed_ = true;
    }
}

TExpanded TExpanded::Plain(std::string text)
{
    TExpanded plain;
    plain.Text_ = std::move(text);
    return plain;
}

const std::string& TExpanded::Get() const
{
    if (Failed_)
        throw EError(Text_);
    return Text_;
}

TProgmanItem TPlannedIcon::Item() const
{
    return {Name, Target.Get(), Parameters.Get(), WorkingDir.Get(), IconFile.Get(), IconIndex};
}

namespace {

std::vector<TPlannedDir> PlanDirs(const TSetupState& state, const std::string& appDir, const TConstantValues& values)
{
    std::vector<TPlannedDir> dirs{{TExpanded::Plain(appDir), 0, false}};
    for (const TDirRecord& record : state.Dirs) {
        if (!NamesAbsentDataFolder(record.DirName, values))
            dirs.push_back({TExpanded(record.DirName, values),
                            static_cast<uint8_t>(record.Flags & (dfNoUninstall | dfDeleteAfterInstall)), true});
    }
    return dirs;
}

std::vector<TPlannedFile> PlanFiles(const TSetupState& state, const TConstantValues& values)
{
    std::vector<TPlannedFile> files;
    for (std::size_t index = 0; index < state.Files.size(); ++index) {
        const TFileRecord& record = state.Files[index];
        files.push_back({record, state.FileLocations[index],
                         (record.Flags & ffUninstallerProgram) ? TExpanded() : TExpanded(record.DestName, values)});
    }
    return files;
}

TPlannedIcon PlanIcon(const TIconRecord& record, const TConstantValues& values)
{
    return {record.IconName,
            TExpanded(record.IconName, values),
            TExpanded(record.Target, values),
            TExpanded(record.Parameters, values),
            TExpanded(record.WorkingDir, values),
            TExpanded(record.IconFile, values),
            record.IconIndex};
}

TPlannedIcon PlanUninstallIcon(const TSetupState& state, const TConstantValues& values)
{
    const std::string name = "{group}\\" + UninstallIconTitle(state.Header);
    return {name,
            TExpanded(name, values),
            TExpanded::Plain(UninstallStubPath(state.WinDir)),
            TExpanded(),
            TExpanded::Plain(state.WinDir),
            TExpanded::Plain(""),
            0};
}

TPlannedIniEntry PlanIniEntry(const TIniRecord& record, const TConstantValues& values)
{
    TPlannedIniEntry entry{record.Flags,
                           TExpanded(record.IniFile, values),
                           TExpanded(record.Section, values),
                           TExpanded(record.Key, values),
                           TExpanded(record.Value, values),
                           std::nullopt};
    if (!entry.File.Failed() && !entry.Section.Failed() && !entry.Key.Failed())
        entry.LogRecord = IniEntryLogRecord(record.Flags, entry.File.Get(), entry.Section.Get(), entry.Key.Get());
    return entry;
}

TPlannedRegEntry PlanRegEntry(const TRegRecord& record, const TConstantValues& values)
{
    const bool text = record.ValueType == rtString || record.ValueType == rtExpandString;
    TPlannedRegEntry entry{record, TExpanded(record.SubKey, values), TExpanded(record.ValueName, values),
                           text ? TExpanded(record.ValueData, values) : TExpanded(), std::nullopt};
    if (!entry.SubKey.Failed() && !entry.ValueName.Failed())
        entry.LogRecord = RegEntryLogRecord(record.Flags, record.ValueType, record.RootKey, entry.SubKey.Get(),
                                            entry.ValueName.Get());
    return entry;
}

// The list shows the program's own icon; a setup without a program in its
// folder shows the uninstaller's.
TPlannedUninstallEntry PlanUninstallEntry(const TSetupState& state, const std::string& appDir,
                                          const TConstantValues& values)
{
    const std::string& title = state.Header.TitleWithVersion;
    const std::string program = MainProgramDestName(state.Files);
    const std::string stub = UninstallStubPath(state.WinDir);
    return {title,
            (state.Header.Options & ioReuseUninstallKey) != 0,
            stub,
            program.empty() ? TExpanded::Plain(stub) : TExpanded(program, values),
            DisplayVersionOf(title),
            appDir,
            EstimatedSizeKB(state.TotalFileBytes)};
}

} // namespace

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
    if (state.Header.Options & ioUninstall)
        plan.FilesBeforeEntry = FilesBeforeUninstallEntry(state.Files);
    plan.Files = PlanFiles(state, values);
    plan.IconsWanted = !results.NoIconsChosen && state.GroupWanted;
    for (const TIconRecord& record : state.Icons)
        plan.Icons.push_back(PlanIcon(record, values));
    plan.UninstallIcon = PlanUninstallIcon(state, values);
    for (const TIniRecord& record : state.IniEntries)
        plan.IniEntries.push_back(PlanIniEntry(record, values));
    for (const TRegRecord& record : state.RegEntries)
        plan.RegEntries.push_back(PlanRegEntry(record, values));
    plan.UninstallEntry = PlanUninstallEntry(state, results.AppDir, values);
    for (const TDeleteRecord& record : state.DeleteEntries) {
        if (!NamesAbsentDataFolder(record.DeletePath, values))
            plan.DeleteEntries.emplace_back(record.DeletePath, values);
    }
    return plan;
}

std::vector<TInstallPhase> InstallPhases(const TInstallPlan& plan)
{
    using P = TInstallPhase;
    std::vector<TInstallPhase> phases{P::Dirs};
    const auto when = [&](bool wanted, TInstallPhase phase) {
        if (wanted)
            phases.push_back(phase);
    };
    when(plan.Uninstallable(), P::UninstallFiles);
    // Every phase from the files on takes a cancel, also one left out.
    for (const auto& [wanted, phase] :
         {std::pair{true, P::Files}, std::pair{plan.IconsWanted, P::Icons},
          std::pair{!plan.IniEntries.empty(), P::IniEntries}, std::pair{!plan.RegEntries.empty(), P::RegEntries},
          std::pair{true, P::DeleteEntries}}) {
        when(wanted, phase);
        phases.push_back(P::CancelCheck);
    }
    phases.push_back(P::FinishJournal);
    when(plan.Uninstallable(), P::SaveLog);
    return phases;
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
    default:
        return nullptr;
    }
}

void LogFilePlacement(TUndoChanges& log, const TFilePlacement& placement)
{
    const uint8_t flags = placement.Flags;
    if (!(flags & (ffUninstallerProgram | ffNoUninstall | ffSharedCount))) {
        log.Add(ukRemoveFile, {placement.Destination, placement.PendingFile},
                (placement.Existed ? uint32_t{ufExisted} : 0) | placement.ServerFlag);
        return;
    }
    if (!(flags & (ffNoUninstall | ffSharedCount)))
        return;
    if (!placement.PendingFile.empty())
        AddRollbackRemoval(log, placement.PendingFile, rrPendingFile);
    else if (!placement.Existed)
        AddRollbackRemoval(log, placement.Destination, rrFile);
    // Until its count is written a new shared file is taken away by the
    // record above alone; this one is for the uninstall.
    if (placement.CountsSharedUse && !placement.Existed && placement.PendingFile.empty())
        log.Add(ukRemoveFile, {placement.Destination, ""}, 0);
}
