/*
 * Checks how BuildCommandLine joins words into one Windows command line and how ToWindowsPath maps
 * host paths.
 */
#include "ProgramCommandLine.h"

#include <gtest/gtest.h>

namespace uidriver {
namespace {

TEST(ProgramCommandLine, QuotesOnlyWhatNeedsIt)
{
    struct Case {
        std::vector<std::string> words;
        const char* line;
    };
    // Quotes are added for an empty word or one holding a space or quote. Backslashes double only
    // before a quote, including the closing one, so "C:\my dir\" ends in two.
    const Case cases[] = {
        {{"prog.exe", "a", "b"}, R"(prog.exe a b)"},
        {{"C:\\Program Files\\x.exe"}, R"("C:\Program Files\x.exe")"},
        {{"prog", ""}, R"(prog "")"},
        {{"prog", "say \"hi\""}, R"(prog "say \"hi\"")"},
        {{"prog", "C:\\dir\\"}, R"(prog C:\dir\)"},
        {{"prog", "C:\\my dir\\"}, R"(prog "C:\my dir\\")"},
        {{"prog", "a\\\"b"}, R"(prog "a\\\"b")"},
        {{"prog", "词汇 量"}, "prog \"词汇 量\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildCommandLine(c.words), c.line);
}

TEST(ProgramCommandLine, HostPathsGoThroughDriveZ)
{
    // Absolute host paths gain drive Z: with slashes turned to backslashes; drive, relative and //
    // paths stay as given.
    EXPECT_EQ(ToWindowsPath("/work/build/x.exe"), "Z:\\work\\build\\x.exe");
    EXPECT_EQ(ToWindowsPath("C:\\x.exe"), "C:\\x.exe");
    EXPECT_EQ(ToWindowsPath("x.exe"), "x.exe");
    EXPECT_EQ(ToWindowsPath("//server/share"), "//server/share");
}

} // namespace
} // namespace uidriver
