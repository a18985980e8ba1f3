/*
 * Tests the parsing of Program Manager's group information. The first line describes the group;
 * each later line describes one item, with its quoted name, command line, folder, icon path and
 * five numbers separated by commas. Each case is placed as the second item, behind the group line
 * and one other item, and followed by a NUL and junk, so the parser must stop at the NUL. Finding
 * an item by name ignores case only for Latin letters.
 */
#include "ProgmanGroupInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgmanGroupInfoTest, GroupInfoListsEachItemWithAllItsFields)
{
    struct TCase {
        const char* Name;
        std::string Line;
        std::optional<TProgmanItemState> Item;
    };
    const TCase cases[] = {
        {"every field", "\"Main\",\"C:\\NOTES.TXT\",C:\\USERS,C:\\WINDOWS\\SHELL.DLL,40,50,3,1601,1",
         TProgmanItemState{"Main", "C:\\NOTES.TXT", "C:\\USERS", "C:\\WINDOWS\\SHELL.DLL", 40, 50, 3, 1601, true}},
        {"a command line that quotes its program, a negative place",
         "\"Run it\",\"\"C:\\A B\\a.exe\" /x,y\",C:\\A B,,-8,-16,0,0,0",
         TProgmanItemState{"Run it", "\"C:\\A B\\a.exe\" /x,y", "C:\\A B", "", -8, -16, 0, 0, false}},
        {"empty paths", "\"\xB4\xCA\",\"a.exe\",,,0,0,0,0,0",
         TProgmanItemState{"\xB4\xCA", "a.exe", "", "", 0, 0, 0, 0, false}},
        {"a number missing", "\"Main\",\"a.exe\",,,0,0,0,0", std::nullopt},
        {"a number that is none", "\"Main\",\"a.exe\",,,0,x,0,0,0", std::nullopt},
        {"a minimized flag of 2", "\"Main\",\"a.exe\",,,0,0,0,0,2", std::nullopt},
        {"a name without quotes", "Main,\"a.exe\",,,0,0,0,0,0", std::nullopt},
        {"no folder and icon path", "\"Main\",\"a.exe\",0,0,0,0,0", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string text =
            "\"Kestrum\",C:\\WINDOWS\\KESTRUM.GRP,2\r\n\"Other\",\"b.exe\",,,0,0,0,0,0\r\n" + c.Line + "\r\n";
        // The bytes after the NUL must not be read as another item.
        const std::optional<TProgmanGroupInfo> info = ParseProgmanGroupInfo(text + std::string(1, '\0') + "junk");
        ASSERT_EQ(info.has_value(), c.Item.has_value());
        if (!info)
            continue;
        // The group line is no item, so there are exactly two: "Other" and the case's own item.
        ASSERT_EQ(info->Items.size(), 2u);
        EXPECT_EQ(info->Items[1], *c.Item);
        // The parsed item must also be found again by its name.
        EXPECT_EQ(FindProgmanItem(*info, c.Item->Name), c.Item);
    }
}

TEST(ProgmanGroupInfoTest, TheFirstLineMustDescribeTheGroup)
{
    // A group line with a count of 0 and no item lines parses to a group with no items.
    EXPECT_EQ(ParseProgmanGroupInfo("\"Kestrum\",x,0\r\n").value().Items.size(), 0u);
    // An unquoted group name on the first line rejects the whole text, valid item lines included.
    EXPECT_EQ(ParseProgmanGroupInfo("Kestrum,x,0\r\n\"Main\",\"a.exe\",,,0,0,0,0,0\r\n"), std::nullopt);
    EXPECT_EQ(ParseProgmanGroupInfo(""), std::nullopt);
}

TEST(ProgmanGroupInfoTest, ItemsAreFoundByNameWithoutRegardToTheCaseOfLatinLetters)
{
    TProgmanGroupInfo info;
    info.Items = {{"Main", "a.exe", "", "", 0, 0, 0, 0, false}, {"\xB4\x61", "b.exe", "", "", 0, 0, 0, 0, false}};
    // A Latin letter matches in either case.
    EXPECT_EQ(FindProgmanItem(info, "MAIN").value().CommandLine, "a.exe");
    EXPECT_EQ(FindProgmanItem(info, "\xB4\x61").value().CommandLine, "b.exe");
    // The second byte of a GBK character is no letter.
    EXPECT_EQ(FindProgmanItem(info, "\xB4\x41"), std::nullopt);
    // A prefix of a name does not match.
    EXPECT_EQ(FindProgmanItem(info, "Mai"), std::nullopt);
}

} // namespace
