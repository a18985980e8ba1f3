// What the test build's fault hook is asked to do, read from one text:
//   "list"                 only number the steps (with LEX_FAULT_LIST)
//   "fail:K:E"             step K fails with system error E
//   "cancel:K"             the user confirms a cancel at step K
//   "kill:K"               the process ends at step K
// Several actions are separated by commas ("fail:12:5,fail:40:32"), so that
// a rollback can be made to fail as well as the step that started it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class TFaultKind { Fail, Cancel, Kill };

struct TFaultAction {
    TFaultKind Kind = TFaultKind::Fail;
    uint32_t Step = 0;
    // The system error code a failing step reports.
    uint32_t Error = 0;
    bool operator==(const TFaultAction& other) const
    {
        return Kind == other.Kind && Step == other.Step && Error == other.Error;
    }
};

// Empty for a text that is not a plan; "list" and "" give no actions.
std::optional<std::vector<TFaultAction>> ParseFaultPlan(const std::string& text);

// Numbers the steps as they come and says what to do at each.
class TFaultCounter {
public:
    explicit TFaultCounter(std::vector<TFaultAction> actions) : Actions(std::move(actions)) {}
    // The number of the step now reached (from 1) and its action, if any.
    std::pair<uint32_t, std::optional<TFaultAction>> Next();

private:
    std::vector<TFaultAction> Actions;
    uint32_t Count = 0;
};
