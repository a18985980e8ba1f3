/*
 * Keeps the single shared state, made on the first call.
 */
#include "ProgramState.h"

TProgramState& ProgramState()
{
    static TProgramState state;
    return state;
}
