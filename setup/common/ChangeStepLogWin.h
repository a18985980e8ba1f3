// Who hears of each change of the machine right before it is made (each
// FaultStep, in every build): the run's log, which names every step's
// operation and target, the rollback's included.
#pragma once

#include <string>

using TChangeStepListener = void (*)(const char* operation, const std::string& target);

// Null: nobody listens.
void SetChangeStepListener(TChangeStepListener listener);
void NoteChangeStep(const char* operation, const std::string& target);
