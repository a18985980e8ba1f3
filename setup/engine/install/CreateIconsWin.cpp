// The icons phase: shell links on the new shell, Program Manager items on
// the old one, and the uninstall icon where the system lists no uninstall
// entry (or the setup wants one always).
#include <windows.h>
#include <shlobj.h>

#include <memory>
#include <optional>

#include "CmnFunc2Win.h"
#include "DDEIntWin.h"
#include "Error.h"
#include "EventGuardWin.h"
#include "FaultHookWin.h"
#include "FileApiWin.h"
#include "FormatText.h"
#include "InstallPhasesWin.h"
#include "PathParts.h"
#include "ProgmanCommands.h"
#include "ProgmanGroupInfo.h"
#include "RollbackCaptureWin.h"
#include "RollbackRecords.h"
#include "ShellLinkWin.h"
#include "ShellNotifyWin.h"
#include "SysErrorWin.h"
#include "UninstallEntry.h"
#include "UniqueNameWin.h"
#include "WriteAhead.h"

namespace {

constexpr uint64_t IconGaugeUnits = 1000;

// The conversation with Program Manager, released in every case.
class TProgmanSession {
public:
    TProgmanSession() : Dde(DDETextsEnglish)
    {
        Service = Dde.CreateStringHandle(ProgmanServiceName());
        Conversation = Dde.Connect(Service, Service);
    }
    ~TProgmanSession()
    {
        if (Conversation)
            Dde.Disconnect(Conversation);
        if (Service)
            Dde.FreeStringHandle(Service);
    }
    TProgmanSession(const TProgmanSession&) = delete;
    TProgmanSession& operator=(const TProgmanSession&) = delete;

    // False only for a rejection that `tolerateRejection` allows.
    bool Execute(const std::string& command, bool tolerateRejection)
    {
        if (FaultStep("DdeExecute", command))
            throw EDDEError(FormatText(DDETextsEnglish.ExecuteFailed, {static_cast<unsigned long>(GetLastError())}));
        return Dde.Execute(Conversation, command, tolerateRejection);
    }

    // The group's item of that name as Program Manager describes it. One
    // that describes no groups (Wine's stand-in), or in a form this cannot
    // read, tells of none: the item is replaced as it always was, rather
    // than the icons failing.
    std::optional<TProgmanItemState> Item(const std::string& group, const std::string& name)
    {
        std::optional<TProgmanGroupInfo> info;
        try {
            info = ParseProgmanGroupInfo(Dde.RequestText(Conversation, group));
        } catch (const EDDEError&) {
        }
        return info ? FindProgmanItem(*info, name) : std::nullopt;
    }

    // Sent again in front of every item, so the items go into this group.
    std::string CreateGroupCommand;

private:
    TDDE Dde;
    HSZ Service = nullptr;
    HCONV Conversation = nullptr;
};

// A link the user already has under that name goes aside first, so that a
// rollback can put it back; only once the run is complete is the copy
// deleted: a rollback that could not put it back leaves it.
void MoveExistingLinkAside(const std::string& link, TInstallContext& context)
{
    if (!PathExists(link))
        return;
    const std::string backup = UniqueFileName(ExtractFilePath(link), ".tmp");
    LogFileRestore(context.UndoLog(), backup, link);
    if (FaultStep("MoveFile", link) || !MoveFile936(link, backup))
        RaiseSysError(link, GetLastError());
    context.Outcome.Backups.push_back(backup);
}

void CreateShellLinkIcon(const TProgmanItem& icon, const TExpanded& linkName, TInstallContext& context)
{
    const std::string& expandedName = linkName.Get();
    const std::string link = expandedName + ".lnk";
    const std::string dir = ExtractFilePath(link);
    CreateDirs(dir, 4, context);
    MoveExistingLinkAside(link, context);
    LoggedAhead(
        context.UndoLog(),
        [&](TUndoChanges& log) {
            log.Add(ukRemoveFile, {link, ""}, ufNotify);
        },
        [&] {
            if (FaultStep("CreateShellLink", link))
                RaiseSysError(link, GetLastError());
            CreateShellLink(link, ExtractFileName(expandedName), icon.Target, icon.Parameters, icon.WorkingDir,
                            icon.IconFile, icon.IconIndex);
        });
    NotifyShell(SHCNE_CREATE, 0, link);
    NotifyShell(SHCNE_UPDATEDIR, SHCNF_FLUSH, WithoutBackslashKeepRoot(dir));
}

// The user's item of that name is kept first, so that a rollback adds it
// again once the run's item is gone. Where there is none, Program Manager
// rejects the command.
void ReplaceProgmanItem(const std::string& name, const std::string& group, TProgmanSession& progman,
                        TInstallContext& context)
{
    const std::optional<TProgmanItemState> existing = progman.Item(group, name);
    LoggedAhead(
        context.UndoLog(),
        [&](TUndoChanges& log) {
            if (existing)
                AddProgmanItemRestore(log, group, *existing);
        },
        [&] { progman.Execute(ProgmanReplaceItemCommand(name), !existing); });
}

void CreateProgmanItem(TProgmanItem icon, const std::string& group, TProgmanSession& progman, TInstallContext& context)
{
    icon.Name = ProgmanItemName(icon.Name);
    ReplaceProgmanItem(icon.Name, group, progman, context);
    LoggedAhead(
        context.UndoLog(),
        [&](TUndoChanges& log) {
            log.Add(ukRemoveProgmanEntry, {group, icon.Name}, 0);
        },
        [&] { progman.Execute(ProgmanAddItemCommand(progman.CreateGroupCommand, icon), false); });
}

// Program Manager is asked only on the old shell; there `progman` is set.
void CreateIcon(const TProgmanItem& icon, const TExpanded& linkName, const std::string& group, TProgmanSession* progman,
                TInstallContext& context)
{
    if (progman)
        CreateProgmanItem(icon, group, *progman, context);
    else
        CreateShellLinkIcon(icon, linkName, context);
    context.AdvanceGauge(IconGaugeUnits);
}

std::unique_ptr<TProgmanSession> OpenProgmanGroup(const std::string& group, TInstallContext& context)
{
    auto progman = std::make_unique<TProgmanSession>();
    progman->CreateGroupCommand = ProgmanCreateGroupCommand(group);
    LoggedAhead(
        context.UndoLog(),
        [&](TUndoChanges& log) {
            log.Add(ukRemoveProgmanEntry, {group, ""}, 0);
        },
        [&] { progman->Execute(progman->CreateGroupCommand, false); });
    progman->Execute(ProgmanShowGroupCommand(group), false);
    return progman;
}

void CreateRecordIcons(const TInstallPlan& plan, TProgmanSession* progman, TInstallContext& context)
{
    try {
        for (const TPlannedIcon& icon : plan.Icons)
            CreateIcon(icon.Item(), icon.LinkName, plan.GroupName, progman, context);
    } catch (...) {
        // The icons after a failed one are left out; the uninstall icon
        // still comes.
        ReportCurrentException();
    }
}

// Its parameters name the uninstall files chosen on the disk.
void CreateUninstallIcon(const TInstallPlan& plan, TProgmanSession* progman, TInstallContext& context)
{
    TProgmanItem icon = plan.UninstallIcon.Item();
    icon.Parameters = UninstallIconParameters(context.UninstallFileName('0'), context.UninstallFileName('1'));
    CreateIcon(icon, plan.UninstallIcon.LinkName, plan.GroupName, progman, context);
}

} // namespace

void CreateIcons(const TInstallPlan& plan, TInstallContext& context)
{
    const bool uninstallIconWanted = UninstallIconWanted(plan.Options, context.UninstallRegistered());
    try {
        std::unique_ptr<TProgmanSession> progman;
        if (!IsNewShell())
            progman = OpenProgmanGroup(plan.GroupName, context);
        CreateRecordIcons(plan, progman.get(), context);
        if (uninstallIconWanted)
            CreateUninstallIcon(plan, progman.get(), context);
    } catch (...) {
        ReportCurrentException();
    }
}
