/*
 * Drives test fault injection from environment variables. LEX_FAULT holds a plan that is parsed
 * once, at the first step, into a counter that every later call shares. LEX_FAULT_LIST names a
 * file, and each numbered step is appended to it. FaultStep numbers an operation and returns true
 * when the plan fails it, with the planned error set as the last error. A planned cancel is held
 * until FaultCancelCheck reads and clears it.
 */
#include <windows.h>

#include "FaultHookWin.h"

#include "FaultPlan.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

struct TFaultState {
    TFaultCounter Counter;
    std::string ListFile;
    bool CancelDue = false;
};

TFaultState& State()
{
    // If the plan does not parse, the process ends with code 3 before any step runs.
    static TFaultState state = [] {
        const std::optional<std::vector<TFaultAction>> plan = ParseFaultPlan(Variable("LEX_FAULT"));
        if (!plan) {
            std::fprintf(stderr, "LEX_FAULT is no fault plan: %s\n", Variable("LEX_FAULT").c_str());
            ExitProcess(3);
        }
        return TFaultState{TFaultCounter(*plan), Variable("LEX_FAULT_LIST")};
    }();
    return state;
}

void ListStep(const TFaultState& state, uint32_t step, const char* operation, const std::string& target)
{
    if (state.ListFile.empty())
        return;
    // The file is opened in append mode and closed again for each step, so lines already written
    // stay even when a later step kills the process.
    if (std::FILE* file = std::fopen(state.ListFile.c_str(), "ab")) {
        std::fprintf(file, "%u\t%s\t%s\n", static_cast<unsigned>(step), operation, target.c_str());
        std::fclose(file);
    }
}

// A numbered step: listed, and failed, cancelled or killed as the plan says.
bool NumberedStep(const char* operation, const std::string& target)
{
    TFaultState& state = State();
    const auto [step, action] = state.Counter.Next();
    ListStep(state, step, operation, target);
    if (!action)
        return false;
    switch (action->Kind) {
    case TFaultKind::Fail:
        SetLastError(action->Error);
        return true;
    case TFaultKind::Cancel:
        state.CancelDue = true;
        return false;
    case TFaultKind::Kill:
        TerminateProcess(GetCurrentProcess(), 99);
    }
    return false;
}

} // namespace

bool FaultStep(const char* operation, const std::string& target)
{
    // While JournalBeforeChange answers true, the step is neither noted nor counted, and it never
    // fails.
    if (JournalBeforeChange())
        return false;
    NoteChangeStep(operation, target);
    return NumberedStep(operation, target);
}

// A cancel check changes nothing: no change step for the run's log.
bool FaultCancelCheck()
{
    if (!JournalBeforeChange())
        NumberedStep("CheckCancel", "");
    TFaultState& state = State();
    const bool due = state.CancelDue;
    state.CancelDue = false;
    return due;
}

// When LEX_FAULT_PROGMAN is set and not empty, it replaces the service name "PROGMAN".
std::string ProgmanServiceName()
{
    const std::string service = Variable("LEX_FAULT_PROGMAN");
    return service.empty() ? "PROGMAN" : service;
}
