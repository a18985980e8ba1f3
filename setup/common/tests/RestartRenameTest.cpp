/*
 * Checks the helpers that edit the lines of a rename file and a list of pending rename entries.
 * They work on plain vectors, so the tests need no files or registry.
 */
#include "RestartRename.h"

#include <gtest/gtest.h>

namespace {

using TLines = std::vector<std::string>;

struct TAddCase {
    const char* Name;
    TLines Before;
    TLines After;
};

TEST(RestartRenameTest, RenameLineGoesAtTheEndOfTheRenameSection)
{
    // The header "[Rename]" matches in either case, but one with a leading blank does not. A new
    // line goes after the section's last line, before the next header. If there is no section, a
    // "[rename]" section is appended at the end.
    const TAddCase cases[] = {
        {"no file", {}, {"[rename]", "C:\\A\\X.DLL=C:\\A\\_IS1.TMP"}},
        {"section followed by another",
         {"; kept", "[Rename]", "NUL=C:\\OLD.TMP", "[other]", "k=v"},
         {"; kept", "[Rename]", "NUL=C:\\OLD.TMP", "C:\\A\\X.DLL=C:\\A\\_IS1.TMP", "[other]", "k=v"}},
        {"section last", {"[x]", "[rename]"}, {"[x]", "[rename]", "C:\\A\\X.DLL=C:\\A\\_IS1.TMP"}},
        {"no rename section", {"[x]", "a=b"}, {"[x]", "a=b", "[rename]", "C:\\A\\X.DLL=C:\\A\\_IS1.TMP"}},
        {"header with blanks is not the rename section",
         {" [rename]", "a=b"},
         {" [rename]", "a=b", "[rename]", "C:\\A\\X.DLL=C:\\A\\_IS1.TMP"}},
    };
    for (const TAddCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(WithRenameLine(c.Before, "C:\\A\\X.DLL", "C:\\A\\_IS1.TMP"), c.After);
    }
}

TEST(RestartRenameTest, RenameLineOfASourceIsTakenBack)
{
    // A line is removed only inside the rename section and when its right side names the source,
    // compared without case, so "NUL=c:\\a\\_is1.tmp" goes too. The same text under [other] stays.
    const TLines before = {"[rename]", "C:\\A\\X.DLL=C:\\A\\_IS1.TMP", "NUL=c:\\a\\_is1.tmp", "C:\\B=C:\\C",
                           "[other]",  "C:\\A\\X.DLL=C:\\A\\_IS1.TMP"};
    EXPECT_EQ(WithoutRenameLine(before, "C:\\A\\_IS1.TMP"),
              (TLines{"[rename]", "C:\\B=C:\\C", "[other]", "C:\\A\\X.DLL=C:\\A\\_IS1.TMP"}));
}

TEST(RestartRenameTest, FileOfOnlyEmptyRenameSectionsCanGo)
{
    // Rename headers and blank lines alone count as empty. Any other line, even another empty
    // section, keeps the file.
    EXPECT_TRUE(HoldsNothingButEmptyRenameSections({"[rename]", ""}));
    EXPECT_TRUE(HoldsNothingButEmptyRenameSections({}));
    EXPECT_FALSE(HoldsNothingButEmptyRenameSections({"[rename]", "NUL=C:\\A.TMP"}));
    EXPECT_FALSE(HoldsNothingButEmptyRenameSections({"[rename]", "[other]"}));
}

TEST(RestartRenameTest, LinesSplitAndJoin)
{
    // CR LF, LF and CR each end a line, and a final terminator adds no empty line. JoinLines ends
    // every line, the last included, with CR LF.
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (TLines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (TLines{"a", ""}));
    EXPECT_EQ(JoinLines({"a", "b"}), "a\r\nb\r\n");
}

TEST(RestartRenameTest, PendingRenamePairOfASourceIsTakenBack)
{
    const std::vector<std::u16string> entries = {
        u"\\??\\C:\\A\\_IS1.TMP", u"!\\??\\C:\\A\\X.DLL", u"\\??\\C:\\B.TMP", u"", u"\\??\\c:\\a\\_is1.tmp", u""};
    EXPECT_EQ(WithoutPendingRename(entries, u"C:\\A\\_IS1.TMP"),
              (std::vector<std::u16string>{u"\\??\\C:\\B.TMP", u""}));
    // An entry with no target after it is left as it is.
    EXPECT_EQ(WithoutPendingRename({u"\\??\\C:\\X"}, u"C:\\X"), (std::vector<std::u16string>{u"\\??\\C:\\X"}));
}

} // namespace
