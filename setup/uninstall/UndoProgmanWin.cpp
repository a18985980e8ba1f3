// The undo steps of Program Manager groups and items. Program Manager is
// reached only when a record needs it, and whatever it answers or fails to
// answer leaves the group or item as it is without failing the step; only a
// DDE that cannot even start is reported, once.
#include "FaultHookWin.h"
#include "UndoRules.h"
#include "UndoSystemWin.h"

namespace {

constexpr const char* ProgmanName = "PROGMAN";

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
            ProgmanService = DDE->CreateStringHandle(ProgmanName);
        ProgmanConversation = DDE->Connect(ProgmanService, ProgmanService);
        return true;
    } catch (const EDDEError&) {
        return false;
    }
}

void TUndoSystemWin::DeleteProgmanGroupIfEmpty(const std::string& group)
{
    HSZ item = DDE->CreateStringHandle(group);
    std::optional<bool> empty;
    try {
        TDDEData info = DDE->Request(ProgmanConversation, item, CF_TEXT);
        empty = ProgmanGroupIsEmpty(std::string(reinterpret_cast<const char*>(info.Data), info.Size));
        DDE->ReleaseData(info);
    } catch (const EDDEError&) {
        DDE->FreeStringHandle(item);
        throw;
    }
    DDE->FreeStringHandle(item);
    if (empty.value_or(false))
        ExecuteCommand(*DDE, ProgmanConversation, ProgmanDeleteGroupCommand(group));
}

bool TUndoSystemWin::RemoveProgmanEntry(const std::string& group, const std::string& item)
{
    if (!ConnectToProgman())
        return !DDEInitFailed;
    try {
        if (!item.empty())
            ExecuteCommand(*DDE, ProgmanConversation, ProgmanDeleteItemCommand(group, item));
        else
            DeleteProgmanGroupIfEmpty(group);
    } catch (const EDDEError&) {
        // Program Manager's own refusals and time-outs leave the entry.
    }
    return true;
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
