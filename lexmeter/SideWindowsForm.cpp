/*
 * Implements the side windows by showing the prompt, help, leaderboard and add-entry forms
 * modally; the add-entry offer hands over the estimate and reads the name back through the shared
 * program state.
 */
#include "SideWindowsForm.h"

#include "AddtopForm.h"
#include "HiForm.h"
#include "InfoForm.h"
#include "PhbForm.h"
#include "ProgramState.h"

void TSideWindowForms::ShowPrompt()
{
    Prompt->ShowModal();
}

void TSideWindowForms::ShowHelp()
{
    Help->ShowModal();
}

void TSideWindowForms::ShowLeaderboard()
{
    Leaderboard->ShowModal();
}

void TSideWindowForms::OfferLeaderboardEntry(int32_t estimate)
{
    TProgramState& state = ProgramState();
    state.LeaderboardEstimate = estimate;
    AddEntry->ShowModal();
    // An empty name means no entry was given, so nothing is inserted or shown.
    if (state.LeaderboardName.empty())
        return;
    Leaderboard->InsertEntry(state.LeaderboardName, estimate);
    Leaderboard->ShowModal();
}
