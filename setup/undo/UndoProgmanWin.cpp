// The undo steps of Program Manager groups and items. Program Manager is
// reached only when a record needs it. When it cannot be reached, or refuses
// or does not answer a command, the group or item stays and the step fails;
// only a DDE that cannot even start is reported, once. A group whose items
// Program Manager does not list may hold the user's own: it stays, as a
// folder that still holds something does.
#include "FaultHookWin.h"
#include "UndoRules.h"
#include "UndoSystemWin.h"

namespace {

// Program Manager changes its groups as it carries out a command.
void ExecuteCommand(TDDE& dde, HCONV conversation, const std::string& command)
{
    if (FaultStep("DdeExecute", command))
        throw EDDEError(command);
    dde.Execute(conversation, command, true);
}

} // namespace

bool TUndoSystemWin::ConnectToProgman()
{
    if (ProgmanConversation)
        return true;
    if (!DDE) {
        if (DDEInitFailed)
            return false;
        DDEInitFailed = true;
        DDE = std::make_unique<TDDE>(DDETexts);
        DDEInitFailed = false;
    }
    try {
        if (!ProgmanService)
            ProgmanService = DDE->CreateStringHandle(ProgmanServiceName());
        ProgmanConversation = DDE->Connect(ProgmanService, ProgmanService);
        return true;
    } catch (const EDDEError&) {
        return false;
    }
}

bool TUndoSystemWin::ProgmanListsGroupEmpty(const std::string& group)
{
    try {
        return ProgmanGroupIsEmpty(DDE->RequestText(ProgmanConversation, group)).value_or(false);
    } catch (const EDDEError&) {
        // Not listed: the group stays, as one that holds items does.
        return false;
    }
}

bool TUndoSystemWin::RemoveProgmanEntry(const std::string& group, const std::string& item)
{
    if (!ConnectToProgman())
        return false;
    try {
        if (!item.empty())
            ExecuteCommand(*DDE, ProgmanConversation, ProgmanDeleteItemCommand(group, item));
        else if (ProgmanListsGroupEmpty(group))
            ExecuteCommand(*DDE, ProgmanConversation, ProgmanDeleteGroupCommand(group));
    } catch (const EDDEError&) {
        return false;
    }
    return true;
}

void TUndoSystemWin::RestoreProgmanItem(const std::string& group, const TProgmanItemState& item)
{
    const std::string command = ProgmanRestoreItemCommand(group, item);
    if (!ConnectToProgman())
        throw EDDEError(command);
    if (FaultStep("DdeExecute", command))
        throw EDDEError(command);
    DDE->Execute(ProgmanConversation, command, false);
}

void TUndoSystemWin::EndProgmanConversation() noexcept
{
    if (!DDE)
        return;
    if (ProgmanConversation)
        DDE->Disconnect(ProgmanConversation);
    if (ProgmanService)
        DDE->FreeStringHandle(ProgmanService);
    DDE.reset();
}
