/*
 * Checks the text form that ParseFaultPlan reads and how TFaultCounter steps through a parsed
 * plan. A plan is comma-separated actions written as kind, step and, for fail only, a second
 * number.
 */
#include "FaultPlan.h"

#include <gtest/gtest.h>

namespace {

TEST(FaultPlanTest, ReadsEachKindOfAction)
{
    using TActions = std::vector<TFaultAction>;
    struct TCase {
        const char* Text;
        std::optional<TActions> Expected;
    };
    // "list" yields an empty plan rather than nullopt. Any malformed action rejects the whole
    // text: a missing or extra number, a zero, a non-digit, a negative value, an unknown kind or a
    // trailing comma.
    const TCase cases[] = {
        {"", TActions{}},
        {"list", TActions{}},
        {"fail:12:5", TActions{{TFaultKind::Fail, 12, 5}}},
        {"cancel:3", TActions{{TFaultKind::Cancel, 3, 0}}},
        {"kill:40", TActions{{TFaultKind::Kill, 40, 0}}},
        {"fail:12:5,fail:40:32", TActions{{TFaultKind::Fail, 12, 5}, {TFaultKind::Fail, 40, 32}}},
        {"fail:12", std::nullopt},
        {"fail:12:0", std::nullopt},
        {"fail:0:5", std::nullopt},
        {"cancel:3:5", std::nullopt},
        {"kill:x", std::nullopt},
        {"stop:3", std::nullopt},
        {"fail:12:5,", std::nullopt},
        {"kill:-1", std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ParseFaultPlan(c.Text), c.Expected) << c.Text;
}

TEST(FaultPlanTest, CounterNumbersStepsFromOneAndActsOnlyAtItsStep)
{
    // The counter numbers its calls from 1, and Next returns an action only when that number
    // matches an action's step. Here that happens at 2 and 4, and step 5 has none.
    TFaultCounter counter({{TFaultKind::Cancel, 2, 0}, {TFaultKind::Fail, 4, 5}});
    std::vector<std::pair<uint32_t, bool>> seen;
    for (int i = 0; i < 5; ++i) {
        const auto [step, action] = counter.Next();
        seen.emplace_back(step, action.has_value());
    }
    const std::vector<std::pair<uint32_t, bool>> expected = {{1, false}, {2, true}, {3, false}, {4, true}, {5, false}};
    EXPECT_EQ(seen, expected);
}

} // namespace
