/*
 * Checks that the helpers for programs with no run time split, cut and quote command lines exactly
 * as the shared std::string helpers do, by running both over the same awkward inputs and comparing
 * the results.
 */
#include "BareCommandLine.h"

#include "CmnFunc2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parameters split as the setup programs' shared helpers split them.
TEST(NextCommandParamTest, AgreesWithTheSharedParameterSplitting)
{
    const std::string longParam(5000, 'a');
    // Covers doubled and unclosed quotes, a 5000-byte parameter longer than MAX_PATH, control
    // bytes between parameters, an empty tail and a tail of blanks only.
    const std::string tails[] = {
        "/U \"C:\\Program Files\\K\\UNINST0.000\" C:\\K\\UNINST1.000",
        "a \"b c\" /sp-",
        "\"\"\"/SP-",
        "\"/SP-",
        longParam + " x",
        "\"" + longParam + "\"/SP- y",
        "x \" /SP-",
        "x\x01/SP-\x02y",
        "",
        "  \t ",
    };
    for (const std::string& tail : tails) {
        std::vector<std::string> shared;
        for (int i = 1; i <= CommandParamCountOf(tail); ++i)
            shared.push_back(CommandParamOf(tail, i));
        std::vector<std::string> bare;
        TBareString param;
        // NextCommandParam moves `at` past each parameter it fills and returns false once none is
        // left; the shared side counts its parameters from 1 instead.
        for (const char* at = tail.c_str(); NextCommandParam(&at, param);)
            bare.push_back(param.Text());
        EXPECT_EQ(bare, shared) << tail.substr(0, 60);
    }
}

TEST(CommandTailOfTest, AgreesWithTheSharedRule)
{
    const char* lines[] = {
        "vessix.exe /SP-",
        "\"C:\\My Downloads\\vessix.exe\"   /DIR=\"C:\\a b\" /sp-",
        "vessix.exe",
        "\"C:\\x y\\vessix.exe\"",
        "\"unclosed quote /SP-",
        "",
    };
    for (const char* line : lines)
        EXPECT_EQ(std::string(CommandTailOf(line)), CommandTailOf(std::string(line))) << line;
}

TEST(AppendQuotedIfSpacedTest, AgreesWithTheSharedRule)
{
    const char* texts[] = {
        "C:\\TEMP\\INS1A.TMP", "C:\\My Temp\\INS1A.TMP", "  C:\\a b  ", "\"C:\\a b\"", "\"", "", " \t"};
    for (const char* text : texts) {
        TBareString quoted;
        AppendQuotedIfSpaced(quoted, text);
        EXPECT_EQ(std::string(quoted.Text()), QuoteIfSpaced(text)) << text;
    }
}

} // namespace
