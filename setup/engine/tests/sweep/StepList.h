// The numbered steps of an installation run as the fault hook of the test
// build lists them, the fault the sweep plans at each, and what the log of a
// run failed there holds.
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

// A cancel check: a step that changes nothing, where a run can be cancelled.
bool IsCancelCheck(const TRunStep& step);

// The lines, in code page 936 and each with its line end, that the log of a
// run failed at `step` holds: the step's operation and target, and the
// outcome with its exit code.
std::vector<std::string> FailedRunLogLines(const TRunStep& step);
