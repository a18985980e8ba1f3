/*
 * Each accessor builds its one instance on first call and returns it.
 */
#include "SetupState.h"
#include "WizardResults.h"

TSetupState& SetupState()
{
    static TSetupState state;
    return state;
}

TWizardResults& WizardResults()
{
    static TWizardResults results;
    return results;
}
