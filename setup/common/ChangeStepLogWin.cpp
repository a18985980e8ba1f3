/*
 * Holds one listener. NoteChangeStep passes each step to it, or does nothing while none is set.
 */
#include "ChangeStepLogWin.h"

namespace {

TChangeStepListener Listener = nullptr;

} // namespace

void SetChangeStepListener(TChangeStepListener listener)
{
    Listener = listener;
}

void NoteChangeStep(const char* operation, const std::string& target)
{
    if (Listener)
        Listener(operation, target);
}
