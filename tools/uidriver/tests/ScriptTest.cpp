/*
 * Tests the script reader. SplitScriptLine splits a line into words with quotes, escapes and
 * ${name} variables. RunScript runs each line through a given command function, prints its output,
 * stores the results of name = command lines and stops at the first failing line. Echo stands in
 * for the driver so a test can see the words each command got.
 */
#include "Script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "UiError.h"

namespace uidriver {
namespace {

TEST(Script, SplitsWordsAsAShellWould)
{
    ScriptVariables vars{{"w", "0x10"}, {"t", "a b"}};
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"click 0x10", {"click", "0x10"}},
        {"  type\t0x10   \"hello world\"  ", {"type", "0x10", "hello world"}},
        {"type 0x10 ''", {"type", "0x10", ""}},
        {R"(type 0x10 "say \"hi\" \\ \n")", {"type", "0x10", R"(say "hi" \ \n)"}},
        {R"(start C:\dir\x.exe)", {"start", R"(C:\dir\x.exe)"}},
        {"click ${w}", {"click", "0x10"}},
        {"type ${w} ${t}", {"type", "0x10", "a b"}},
        {"type x\"${t}\"y", {"type", "xa by"}},
        {"type '${t}'", {"type", "${t}"}},
        {"type \"词汇量\"\r", {"type", "词汇量"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitScriptLine(c.line, vars), c.words) << c.line;
}

TEST(Script, RefusesUnclosedQuotesAndUnknownVariables)
{
    for (const char* line : {"type \"abc", "type 'abc", "click ${w", "click ${nope}"}) {
        EXPECT_THROW(SplitScriptLine(line, {}), UsageError) << line;
    }
}

// Runs commands by echoing their words, so what ran is visible in the output.
std::string Echo(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words)
        line += (line.empty() ? "" : "|") + word;
    return line + "\n";
}

TEST(Script, PrintsOutputsKeepsAssignmentsAndSkipsComments)
{
    // win takes Echo's output for wait-window without its final newline. The assignment prints
    // nothing. Blank and comment lines run nothing, and the quote inside the comment raises no
    // error.
    std::istringstream script("# start\n"
                              "\n"
                              "win = wait-window --title T\n"
                              "   # indented comment with a ' quote\n"
                              "click ${win}\n"
                              "both = echo \"${win} and ${win}\"\n"
                              "text ${both}\n");
    std::string out;
    RunScript(script, Echo, [&](const std::string& text) { out += text; });
    EXPECT_EQ(out, "click|wait-window|--title|T\n"
                   "text|echo|wait-window|--title|T and wait-window|--title|T\n");
}

TEST(Script, AFailureStopsTheScriptAndNamesItsLine)
{
    // The error gains a 1-based "line N: " prefix, and the third line never runs.
    std::istringstream script("first\nfail now\nnever\n");
    auto out = [](const std::string&) {};
    std::vector<std::string> ran;
    auto run = [&](const std::vector<std::string>& words) -> std::string {
        ran.push_back(words[0]);
        if (words[0] == "fail")
            throw UiError("timed out");
        return "";
    };
    try {
        RunScript(script, run, out);
        FAIL() << "no error";
    } catch (const UsageError&) {
        FAIL() << "a failing command is not a usage error";
    } catch (const UiError& error) {
        EXPECT_STREQ(error.what(), "line 2: timed out");
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "fail"}));

    std::istringstream bad("ok\nclick ${missing}\n");
    // A usage error found while splitting a line still comes out as UsageError.
    EXPECT_THROW(RunScript(bad, run, out), UsageError);
}

} // namespace
} // namespace uidriver
