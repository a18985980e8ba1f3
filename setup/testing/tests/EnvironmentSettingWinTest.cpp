// An environment setting holds for its scope and leaves the variable as it
// found it, set or not.

#include "EnvironmentSettingWin.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CmnFunc2Win.h"

namespace {

constexpr char Name[] = "LEX_SETTING_TEST";

std::optional<std::string> Variable()
{
    // A zero size means unset, which ReadEnvVar's plain string result cannot tell apart from an
    // empty value.
    if (GetEnvironmentVariableA(Name, nullptr, 0) == 0)
        return std::nullopt;
    return ReadEnvVar(Name);
}

TEST(EnvironmentSetting, HoldsForItsScopeAndPutsBackWhatWasThere)
{
    struct TCase {
        std::optional<std::string> Before, During;
    };
    // Covers setting a value over an unset or set variable, removing a set or unset one, and empty
    // strings on both sides, which must stay distinct from unset.
    const TCase cases[] = {{std::nullopt, "plan"},       {"old", "plan"},    {"old", std::nullopt},
                           {std::nullopt, std::nullopt}, {"", std::nullopt}, {std::nullopt, ""}};
    for (const TCase& c : cases) {
        SetEnvironmentVariableA(Name, c.Before ? c.Before->c_str() : nullptr);
        {
            TEnvironmentSetting setting(Name, c.During);
            EXPECT_EQ(Variable(), c.During) << c.During.value_or("(unset)");
        }
        EXPECT_EQ(Variable(), c.Before) << c.Before.value_or("(unset)");
    }
    // Leaves the variable unset afterwards, so the process's environment is back as it was before
    // the test.
    SetEnvironmentVariableA(Name, nullptr);
}

} // namespace
