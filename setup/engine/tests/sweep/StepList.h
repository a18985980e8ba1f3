// The numbered steps of an installation run as the fault hook of the test
// build lists them, and the fault the sweep plans at each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TRunStep {
    uint32_t Number = 0;
    std::string Operation;
    std::string Target;
};

// One step per line, "number<TAB>operation<TAB>target", numbered 1, 2, ...
// in order. Throws std::runtime_error naming the first line that is not.
std::vector<TRunStep> ParseStepList(const std::string& text);

// The plan that makes the run stop at `step`: a cancel check is cancelled
// there (failing it would change nothing), any other step fails with
// `error`.
std::string StopPlan(const TRunStep& step, uint32_t error);
