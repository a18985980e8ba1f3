/*
 * Tests TProgmanTestGroups, which runs Program Manager's bracketed command strings and answers
 * requests as text. The tests cover the "groups" list, a group's description as
 * ParseProgmanGroupInfo reads it, and the refusal of malformed or unknown commands. The middle
 * test replays the engine's replace and the rollback's delete and restore in that order, then
 * requires the description to equal the one taken first.
 */
#include "ProgmanTestGroups.h"

#include <gtest/gtest.h>

#include "ProgmanGroupInfo.h"
#include "UndoRules.h"

namespace {

// The first item sets every AddItem field (command, name, icon path, icon index, position, folder,
// hot key, minimised); the second gives only command, name and position, so that the defaults of
// the empty fields are tested.
const std::string UserGroup = "[CreateGroup(\"Kestrum\")]"
                              "[AddItem(\"C:\\NOTES.TXT\",\"Main\",\"C:\\W\\SHELL.DLL\",3,40,50,\"C:\\USERS\",1601,1)]"
                              "[AddItem(b.exe,\"Other\",,,120,50)]";

TProgmanTestGroups Seeded()
{
    TProgmanTestGroups groups;
    EXPECT_TRUE(groups.Execute(UserGroup));
    return groups;
}

TEST(ProgmanTestGroupsTest, DescribesAGroupAsTheEngineReadsIt)
{
    const TProgmanTestGroups groups = Seeded();
    EXPECT_EQ(groups.Request("groups"), "Kestrum\r\n");
    const std::optional<std::string> text = groups.Request("Kestrum");
    ASSERT_TRUE(text);
    const std::optional<TProgmanGroupInfo> info = ParseProgmanGroupInfo(*text);
    ASSERT_TRUE(info);
    // The item is found as "main" although it was added as "Main", so the lookup ignores case
    // while the state keeps the name as added.
    EXPECT_EQ(FindProgmanItem(*info, "main"),
              (TProgmanItemState{"Main", "C:\\NOTES.TXT", "C:\\USERS", "C:\\W\\SHELL.DLL", 40, 50, 3, 1601, true}));
    // Omitted icon path, index, folder and hot key read back as empty and zero, and the item as
    // not minimised.
    EXPECT_EQ(FindProgmanItem(*info, "Other"), (TProgmanItemState{"Other", "b.exe", "", "", 120, 50, 0, 0, false}));
    EXPECT_EQ(groups.Request("Nothing"), std::nullopt);
}

// The engine's commands on the old shell, then the rollback's: the user's
// item comes back exactly.
TEST(ProgmanTestGroupsTest, AReplacedItemTakesItsPlaceAndARestoreBringsTheGroupBack)
{
    TProgmanTestGroups groups = Seeded();
    const std::string before = groups.Description();
    // The user's item is captured before it is replaced, so that the restore command can rebuild
    // it field by field.
    const TProgmanItemState user = *FindProgmanItem(*ParseProgmanGroupInfo(*groups.Request("Kestrum")), "Main");
    ASSERT_TRUE(groups.Execute("[CreateGroup(\"Kestrum\")][ShowGroup(\"Kestrum\",5)][ReplaceItem(\"Main\")]"));
    ASSERT_TRUE(groups.Execute("[CreateGroup(\"Kestrum\")][AddItem(\"C:\\Program Files\\K\\k.exe\" /x,\"Main\",,,,,"
                               "\"C:\\Program Files\\K\")]"));
    const TProgmanItemState ours = *FindProgmanItem(*ParseProgmanGroupInfo(*groups.Request("Kestrum")), "Main");
    // The new item takes the replaced item's position 40, 50 while keeping its own command, quotes
    // included. The icon and hot key are the new item's, and are not inherited.
    EXPECT_EQ(ours, (TProgmanItemState{"Main", "\"C:\\Program Files\\K\\k.exe\" /x", "C:\\Program Files\\K", "", 40, 50,
                                       0, 0, false}));
    ASSERT_TRUE(groups.Execute(ProgmanDeleteItemCommand("Kestrum", "Main")));
    ASSERT_TRUE(groups.Execute(ProgmanRestoreItemCommand("Kestrum", user)));
    EXPECT_EQ(groups.Description(), before);
}

TEST(ProgmanTestGroupsTest, RefusesWhatProgramManagerRefuses)
{
    // In order: an unknown group, an unknown item to replace or delete, an unknown group to
    // delete, an icon path "x" where a number is expected, an unknown command, a missing closing
    // bracket, an unclosed quote and text with no brackets.
    const char* const refused[] = {
        "[ShowGroup(\"Nothing\",5)]",
        "[CreateGroup(\"Kestrum\")][ReplaceItem(\"Nothing\")]",
        "[CreateGroup(\"Kestrum\")][DeleteItem(\"Nothing\")]",
        "[DeleteGroup(\"Nothing\")]",
        "[CreateGroup(\"Kestrum\")][AddItem(a.exe,\"A\",,x)]",
        "[CreateGroup(\"Kestrum\")][Reload()]",
        "[CreateGroup(\"Kestrum\")",
        "[AddItem(\"a.exe)]",
        "CreateGroup(\"Kestrum\")",
    };
    for (const char* commands : refused) {
        SCOPED_TRACE(commands);
        // Each string gets a fresh object, so no group created by an earlier string can make a
        // later one pass.
        TProgmanTestGroups groups;
        EXPECT_FALSE(groups.Execute(commands));
    }
    TProgmanTestGroups fresh;
    EXPECT_FALSE(fresh.Execute("[AddItem(a.exe)]")) << "no group is active";
    TProgmanTestGroups groups = Seeded();
    // The group is deleted under an upper-cased name, so group names match regardless of case.
    // Deleting the only group leaves an empty description.
    EXPECT_TRUE(groups.Execute("[DeleteGroup(\"KESTRUM\")]"));
    EXPECT_EQ(groups.Description(), "");
}

} // namespace
