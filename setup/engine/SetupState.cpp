/*
 * Hands every caller the same setup state, created on first use.
 */
#include "SetupState.h"

TSetupState& SetupState()
{
    static TSetupState state;
    return state;
}
