/*
 * Checks the pure string rules behind the undo steps. These include the Program Manager command
 * text for deleting and restoring items and groups, and reading a group description for its item
 * count. They also cover parent folders with drive roots and double-byte names, help-file
 * companions, blank INI text, INI path resolution and registry root names. Each rule takes plain
 * strings or numbers and returns text, a flag or a list, with no system calls.
 */
#include "UndoRules.h"

#include <gtest/gtest.h>

TEST(UndoRulesTest, ProgmanCommands)
{
    // Deleting an item pairs ShowGroup (with the argument 5) and DeleteItem in one command, so the
    // item is looked up inside its group; deleting a group needs only DeleteGroup.
    EXPECT_EQ(ProgmanDeleteItemCommand("Kestrum", "Lexmeter"), "[ShowGroup(\"Kestrum\",5)][DeleteItem(\"Lexmeter\")]");
    EXPECT_EQ(ProgmanDeleteGroupCommand("Kestrum"), "[DeleteGroup(\"Kestrum\")]");
}

TEST(UndoRulesTest, GroupIsEmptyOnlyWhenItsCountBeginsWithZero)
{
    // The count is the third comma-separated field and only a leading 0 means empty, so "10"
    // starting with 1 is not empty; a missing or empty third field, or an unquoted group name,
    // gives nullopt.
    EXPECT_EQ(ProgmanGroupIsEmpty("\"Kestrum\",C:\\WINDOWS\\KESTRUM.GRP,0,0,0,0,0,0\r\n"), true);
    EXPECT_EQ(ProgmanGroupIsEmpty("\"Kestrum\",C:\\WINDOWS\\KESTRUM.GRP,3,0,0\r\n"), false);
    EXPECT_EQ(ProgmanGroupIsEmpty("\"Kestrum\",C:\\WINDOWS\\KESTRUM.GRP,10\r\n"), false);
    EXPECT_EQ(ProgmanGroupIsEmpty("\"Kestrum\",C:\\WINDOWS\\KESTRUM.GRP"), std::nullopt);
    EXPECT_EQ(ProgmanGroupIsEmpty("\"Kestrum\",x,"), std::nullopt);
    EXPECT_EQ(ProgmanGroupIsEmpty("Kestrum,x,0"), std::nullopt);
}

TEST(UndoRulesTest, ARestoredItemIsAddedToItsGroupWithAllItsFields)
{
    // AddItem takes command line, name, icon file, icon index, x, y, working folder, hotkey and
    // the minimized flag as 1 or 0, in that order, after CreateGroup for the target group.
    const TProgmanItemState item{"Main", "C:\\NOTES.TXT", "C:\\USERS", "C:\\WINDOWS\\SHELL.DLL", 40, -50, 3, 1601,
                                 true};
    EXPECT_EQ(ProgmanRestoreItemCommand("Kestrum", item),
              "[CreateGroup(\"Kestrum\")][AddItem(\"C:\\NOTES.TXT\",\"Main\",\"C:\\WINDOWS\\SHELL.DLL\",3,40,-50,"
              "\"C:\\USERS\",1601,1)]");
    // A command line that already holds quotes goes in as it is, while empty folder and icon still
    // appear as "".
    const TProgmanItemState quoting{"Run", "\"C:\\A B\\a.exe\" /x", "", "", 0, 0, 0, 0, false};
    EXPECT_EQ(ProgmanRestoreItemCommand("K", quoting),
              "[CreateGroup(\"K\")][AddItem(\"C:\\A B\\a.exe\" /x,\"Run\",\"\",0,0,0,\"\",0,0)]");
}

TEST(UndoRulesTest, ParentDirKeepsADriveRoot)
{
    // A parent that would be a bare drive keeps its backslash, a drive-relative name keeps only
    // the drive, and a name with no separator gives empty.
    EXPECT_EQ(ParentDirOf("C:\\App\\Data"), "C:\\App");
    EXPECT_EQ(ParentDirOf("C:\\App"), "C:\\");
    EXPECT_EQ(ParentDirOf("C:a.txt"), "C:");
    EXPECT_EQ(ParentDirOf("a.txt"), "");
    // 誠 is D5 5C: its second byte is no separator.
    EXPECT_EQ(ParentDirOf("C:\\App\\\xD5\x5C.txt"), "C:\\App");
}

TEST(UndoRulesTest, HelpFilesTakeTheirCompanions)
{
    // Only a final .hlp extension, in any case, yields the .GID and .FTS beside it; an .HLP folder
    // or a file named HLP without a dot yields nothing.
    EXPECT_EQ(HelpCompanionFiles("C:\\App\\Lex.hlp"),
              (std::vector<std::string>{"C:\\App\\Lex.GID", "C:\\App\\Lex.FTS"}));
    EXPECT_TRUE(HelpCompanionFiles("C:\\App\\Lex.txt").empty());
    EXPECT_TRUE(HelpCompanionFiles("C:\\App.HLP\\Lex").empty());
    EXPECT_TRUE(HelpCompanionFiles("C:\\App\\HLP").empty());
}

TEST(UndoRulesTest, AnIniFileIsBlankWithNothingButBlanksAndLineEnds)
{
    // Only spaces, tabs, CR and LF count as blank; a comment or a single NUL byte makes the text
    // not blank.
    EXPECT_TRUE(IsBlankIniText(""));
    EXPECT_TRUE(IsBlankIniText("\r\n\r\n \t"));
    EXPECT_FALSE(IsBlankIniText("\r\n[S]\r\n"));
    EXPECT_FALSE(IsBlankIniText("; note"));
    EXPECT_FALSE(IsBlankIniText(std::string(1, '\0')));
}

TEST(UndoRulesTest, AnIniFileWithoutAFolderIsInTheWindowsFolder)
{
    // A bare name is joined to the Windows folder; a name with a drive and folder is kept.
    EXPECT_EQ(IniFilePath("lex.ini", "C:\\WINDOWS"), "C:\\WINDOWS\\lex.ini");
    EXPECT_EQ(IniFilePath("D:\\App\\lex.ini", "C:\\WINDOWS"), "D:\\App\\lex.ini");
    // 誠 is D5 5C: its second byte is no separator.
    EXPECT_EQ(IniFilePath("\xD5\x5C.ini", "C:\\WINDOWS"), "C:\\WINDOWS\\\xD5\x5C.ini");
}

TEST(UndoRulesTest, RegistryRootNames)
{
    EXPECT_EQ(RegistryRootName(0x80000002), "HKEY_LOCAL_MACHINE");
    EXPECT_EQ(RegistryRootName(0x80000000), "HKEY_CLASSES_ROOT");
    // An unknown root is written as 0x and eight hex digits.
    EXPECT_EQ(RegistryRootName(0x12), "0x00000012");
}
