/*
 * Forwards each request to the matching window's ShowModal; every pointer must be set before its
 * first call.
 */
#include "ModalSideWindowsWin.h"

#include "AddtopForm.h"
#include "HiForm.h"
#include "InfoForm.h"
#include "PhbForm.h"
#include "ProgramState.h"

void TModalSideWindows::ShowPrompt()
{
    Prompt->ShowModal();
}

void TModalSideWindows::ShowHelp()
{
    Help->ShowModal();
}

void TModalSideWindows::ShowLeaderboard()
{
    Leaderboard->ShowModal();
}

// The estimate reaches the add-entry dialog through ProgramState; if the name is empty afterwards,
// nothing is stored.
void TModalSideWindows::OfferLeaderboardEntry(int32_t estimate)
{
    TProgramState& state = ProgramState();
    state.LeaderboardEstimate = estimate;
    AddEntry->ShowModal();
    if (state.LeaderboardName.empty())
        return;
    Leaderboard->InsertEntry(state.LeaderboardName, estimate);
    Leaderboard->ShowModal();
}
