/*
 * Parses the fault hook's step list into numbered steps and derives, from one such step, the plan
 * that stops a run there and the log lines a run failed there must hold. ParseStepList supplies
 * the steps; StopPlan and FailedRunLogLines each take one of them, and IsCancelCheck decides
 * whether StopPlan cancels or fails.
 */
#include "StepList.h"

#include <stdexcept>

#include "ExitCodes.h"
#include "FormatText.h"
#include "Msgs.h"

namespace {

// The fault hook's name of a cancel check.
const std::string CancelCheckOperation = "CheckCancel";

std::runtime_error BadLine(std::size_t index, const std::string& why)
{
    return std::runtime_error("step list line " + std::to_string(index + 1) + ": " + why);
}

} // namespace

bool IsCancelCheck(const TRunStep& step)
{
    return step.Operation == CancelCheckOperation;
}

std::vector<TRunStep> ParseStepList(const std::string& text)
{
    std::vector<TRunStep> steps;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without its line feed is rejected rather than parsed; empty text gives an
        // empty list.
        if (end == std::string::npos)
            throw BadLine(steps.size(), "not ended by a line feed");
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t tab1 = line.find('\t');
        // The target is everything after the second tab, so it may itself hold tabs.
        const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos)
            throw BadLine(steps.size(), "not number<TAB>operation<TAB>target");
        const std::string number = line.substr(0, tab1);
        const std::string expected = std::to_string(steps.size() + 1);
        // Numbers are compared as text, so "01" where "1" is due is rejected.
        if (number != expected)
            throw BadLine(steps.size(), "step " + number + " where " + expected + " was due");
        steps.push_back(TRunStep{static_cast<uint32_t>(steps.size() + 1), line.substr(tab1 + 1, tab2 - tab1 - 1),
                                 line.substr(tab2 + 1)});
    }
    return steps;
}

std::string StopPlan(const TRunStep& step, uint32_t error)
{
    // Step 7 "CheckCancel" gives "cancel:7"; step 8 with error 5 gives "fail:8:5".
    if (IsCancelCheck(step))
        return "cancel:" + std::to_string(step.Number);
    return "fail:" + std::to_string(step.Number) + ":" + std::to_string(error);
}

std::vector<std::string> FailedRunLogLines(const TRunStep& step)
{
    return {FormatText(Msgs::LogStep, {step.Operation, step.Target}) + "\r\n",
            FormatText(Msgs::LogOutcome, {Msgs::LogOutcomeFailed, static_cast<long long>(ecFailed)}) + "\r\n"};
}
