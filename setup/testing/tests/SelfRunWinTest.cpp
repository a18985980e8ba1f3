// A test that runs itself as a child passes or fails with its child, and
// fails when the child ran no test.

#include "SelfRunWin.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The failures that `run` reports, kept from the running test.
template <typename TRun>
std::vector<std::string> FailuresOf(TRun run)
{
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        run();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i)
        messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

bool Mentions(const std::vector<std::string>& messages, const std::string& part)
{
    for (const std::string& message : messages)
        if (message.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(SelfRun, ChildsOutcomeAndWhetherItRanATest)
{
    struct TCase {
        const char* Filter;
        const char* Role;
        bool ExitsWithZero;
        bool RanNoTest;
    };
    const TCase cases[] = {
        {"SelfRunChild.*", "passes", true, false},
        {"SelfRunChild.*", "fails", false, false},
        // A filter that matches nothing: the child passes, having done nothing.
        {"NoSuchSuite.*", "passes", true, true},
        // A role that no child test takes: every test skips.
        {"SelfRunChild.*", "nobody", true, true},
    };
    for (const TCase& c : cases) {
        DWORD exitCode = 0;
        const std::vector<std::string> failures = FailuresOf([&] { exitCode = RunSelfAsChild(c.Filter, c.Role); });
        EXPECT_EQ(exitCode == 0, c.ExitsWithZero) << c.Filter << " as " << c.Role;
        EXPECT_EQ(Mentions(failures, "the child ran no test"), c.RanNoTest) << c.Filter << " as " << c.Role;
        EXPECT_EQ(failures.size(), c.RanNoTest ? 1u : 0u) << c.Filter << " as " << c.Role;
    }
}

TEST(SelfRunChild, DISABLED_PassesOrFailsAsItsRoleSays)
{
    const std::string role = ChildRole();
    if (role != "passes" && role != "fails")
        GTEST_SKIP() << "runs only as a child process started by its parent test";
    EXPECT_EQ(role, "passes");
}

} // namespace
