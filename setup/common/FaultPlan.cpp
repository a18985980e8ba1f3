/*
 * Parses the test build's fault plan and numbers the hook's steps. ParseFaultPlan splits the text
 * at commas and each part at colons, and rejects the whole plan when any one part is malformed.
 * TFaultCounter holds the parsed actions, and its Next is called once for each step in the order
 * the steps come.
 */
#include "FaultPlan.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Always gives at least one part: "" gives one empty part, and "a,,b" gives "a", "", "b", so a
// stray comma makes the plan invalid.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::optional<uint32_t> Number(const std::string& text)
{
    // Only plain digits are accepted, at most nine of them, so the value always fits in 32 bits:
    // "007" is 7, while "-1", "+1" and "1234567890" are rejected.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9)
        return std::nullopt;
    return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
}

std::optional<TFaultAction> ParseAction(const std::string& text)
{
    const std::vector<std::string> parts = Split(text, ':');
    // For "fail:12:5" the parts are "fail", "12" and "5": step 12 fails with error 5. Step 0 is
    // never reached, because counting starts at 1, so it is rejected.
    const std::optional<uint32_t> step = parts.size() >= 2 ? Number(parts[1]) : std::nullopt;
    if (!step || *step == 0)
        return std::nullopt;
    if (parts[0] == "fail" && parts.size() == 3) {
        const std::optional<uint32_t> error = Number(parts[2]);
        if (!error || *error == 0)
            return std::nullopt;
        return TFaultAction{TFaultKind::Fail, *step, *error};
    }
    // A cancel or kill takes no error code: "kill:4:1" and "fail:12" both fall through to nullopt.
    if (parts.size() != 2)
        return std::nullopt;
    if (parts[0] == "cancel")
        return TFaultAction{TFaultKind::Cancel, *step, 0};
    if (parts[0] == "kill")
        return TFaultAction{TFaultKind::Kill, *step, 0};
    return std::nullopt;
}

} // namespace

std::optional<std::vector<TFaultAction>> ParseFaultPlan(const std::string& text)
{
    std::vector<TFaultAction> actions;
    // An empty vector, not nullopt: there is a valid plan, but no step ever acts.
    if (text.empty() || text == "list")
        return actions;
    for (const std::string& part : Split(text, ',')) {
        const std::optional<TFaultAction> action = ParseAction(part);
        if (!action)
            return std::nullopt;
        actions.push_back(*action);
    }
    return actions;
}

std::pair<uint32_t, std::optional<TFaultAction>> TFaultCounter::Next()
{
    // The count is raised before the search, so the first call reports step 1. When two actions
    // name the same step, the one earlier in the plan wins.
    ++Count;
    for (const TFaultAction& action : Actions) {
        if (action.Step == Count)
            return {Count, action};
    }
    return {Count, std::nullopt};
}
