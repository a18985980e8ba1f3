// The icons phase: shell links on the new shell, Program Manager items on
// the old one, and the uninstall icon where the system lists no uninstall
// entry (or the setup wants one always).
#include <windows.h>
#include <shlobj.h>

#include <memory>

#include "CmnFunc2Win.h"
#include "Constants.h"
#include "DDEIntWin.h"
#include "Error.h"
#include "EventGuardWin.h"
#include "FaultHookWin.h"
#include "FormatText.h"
#include "InstallPhasesWin.h"
#include "PathParts.h"
#include "ProgmanCommands.h"
#include "RollbackCaptureWin.h"
#include "ShellLinkWin.h"
#include "ShellNotifyWin.h"
#include "SysErrorWin.h"
#include "UninstallEntry.h"
#include "UniqueNameWin.h"
#include "WizardResults.h"
#include "WriteAhead.h"

namespace {

constexpr uint64_t IconGaugeUnits = 1000;

// The conversation with Program Manager, released in every case.
class TProgmanSession {
public:
    TProgmanSession() : Dde(DDETextsEnglish)
    {
        Service = Dde.CreateStringHandle("PROGMAN");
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

    // Sent again in front of every item, so the items go into this group.
    std::string CreateGroupCommand;

private:
    TDDE Dde;
    HSZ Service = nullptr;
    HCONV Conversation = nullptr;
};

struct TIconSpec {
    std::string Name;
    std::string Target;
    std::string Parameters;
    std::string WorkingDir;
    std::string IconFile;
    int32_t IconIndex = 0;
};

// A link the user already has under that name goes aside first, so that a
// rollback can put it back; only after a successful setup is the copy
// deleted: a rollback that could not put it back leaves it.
void MoveExistingLinkAside(const std::string& link, TInstallContext& context, std::vector<std::string>& backups)
{
    if (!PathExists(link))
        return;
    const std::string backup = UniqueFileName(ExtractFilePath(link), ".tmp");
    LogFileRestore(context.UndoLog(), backup, link);
    if (FaultStep("MoveFile", link) || !MoveFileA(link.c_str(), backup.c_str()))
        RaiseSysError(link, GetLastError());
    backups.push_back(backup);
}

void CreateShellLinkIcon(const TIconSpec& icon, const TConstantValues& values, TInstallContext& context,
                         std::vector<std::string>& backups)
{
    const std::string expandedName = ExpandConstants(icon.Name, values);
    const std::string link = expandedName + ".lnk";
    const std::string dir = ExtractFilePath(link);
    CreateDirs(dir, 4, context);
    MoveExistingLinkAside(link, context, backups);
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
    NotifyShell(SHCNE_CREATE, SHCNF_PATHA, link);
    NotifyShell(SHCNE_UPDATEDIR, SHCNF_PATHA | SHCNF_FLUSH, WithoutBackslashKeepRoot(dir));
}

void CreateProgmanItem(const TIconSpec& icon, TProgmanSession& progman, TInstallContext& context)
{
    const std::string item = ProgmanItemName(icon.Name);
    // An item of that name may not exist.
    progman.Execute(ProgmanReplaceItemCommand(item), true);
    LoggedAhead(
        context.UndoLog(),
        [&](TUndoChanges& log) {
            log.Add(ukRemoveProgmanEntry, {WizardResults().GroupName, item}, 0);
        },
        [&] {
            progman.Execute(
                ProgmanAddItemCommand(progman.CreateGroupCommand, {item, icon.Target, icon.Parameters, icon.WorkingDir,
                                                                   icon.IconFile, icon.IconIndex}),
                false);
        });
}

// Program Manager is asked only on the old shell; there `progman` is set.
void CreateIcon(const TIconSpec& icon, const TConstantValues& values, TProgmanSession* progman,
                TInstallContext& context, std::vector<std::string>& backups)
{
    if (progman)
        CreateProgmanItem(icon, *progman, context);
    else
        CreateShellLinkIcon(icon, values, context, backups);
    context.AdvanceGauge(IconGaugeUnits);
}

std::unique_ptr<TProgmanSession> OpenProgmanGroup(TInstallContext& context)
{
    const std::string& group = WizardResults().GroupName;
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

void CreateRecordIcons(const TConstantValues& values, TProgmanSession* progman, TInstallContext& context,
                       std::vector<std::string>& backups)
{
    try {
        for (const TIconRecord& record : SetupState().Icons)
            CreateIcon({record.IconName, ExpandConstants(record.Target, values),
                        ExpandConstants(record.Parameters, values), ExpandConstants(record.WorkingDir, values),
                        ExpandConstants(record.IconFile, values), record.IconIndex},
                       values, progman, context, backups);
    } catch (...) {
        // The icons after a failed one are left out; the uninstall icon
        // still comes.
        ReportCurrentException();
    }
}

void CreateUninstallIcon(const TConstantValues& values, TProgmanSession* progman, TInstallContext& context,
                         std::vector<std::string>& backups)
{
    const TSetupState& state = SetupState();
    CreateIcon({"{group}\\" + UninstallIconTitle(state.Header), UninstallStubPath(state.WinDir),
                UninstallIconParameters(context.UninstallFileName('0'), context.UninstallFileName('1')), state.WinDir,
                "", 0},
               values, progman, context, backups);
}

} // namespace

void CreateIcons(TInstallContext& context, std::vector<std::string>& backups)
{
    const TSetupState& state = SetupState();
    const TWizardResults& wizard = WizardResults();
    const TConstantValues values = ConstantValuesOf(state, wizard.AppDir, wizard.GroupName);
    const bool uninstallIconWanted = UninstallIconWanted(state.Header.Options, context.UninstallRegistered());
    try {
        std::unique_ptr<TProgmanSession> progman;
        if (!IsNewShell())
            progman = OpenProgmanGroup(context);
        CreateRecordIcons(values, progman.get(), context, backups);
        if (uninstallIconWanted)
            CreateUninstallIcon(values, progman.get(), context, backups);
    } catch (...) {
        ReportCurrentException();
    }
}
