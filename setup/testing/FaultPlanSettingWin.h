// The fault hook's plan for the child processes a test starts while the
// object lives: LEX_FAULT names the step that fails and how ("fail:2:5"),
// LEX_FAULT_LIST a file where the children list the steps they take.
#pragma once

#include <optional>
#include <string>

#include "EnvironmentSettingWin.h"

class TFaultPlanSetting {
public:
    // No `plan` lets every step pass; no `stepList` lists none.
    explicit TFaultPlanSetting(const std::optional<std::string>& plan,
                               const std::optional<std::string>& stepList = std::nullopt)
        : Plan("LEX_FAULT", plan), StepList("LEX_FAULT_LIST", stepList)
    {}

private:
    TEnvironmentSetting Plan;
    TEnvironmentSetting StepList;
};
