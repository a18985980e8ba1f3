#include "UndoRules.h"

#include <gtest/gtest.h>

TEST(UndoRulesTest, ProgmanCommands)
{
    EXPECT_EQ(ProgmanDeleteItemCommand("Kestrum", "Lexmeter"), "[ShowGroup(\"Kestrum\",5)][DeleteItem(\"Lexmeter\")]");
    EXPECT_EQ(ProgmanDeleteGroupCommand("Kestrum"), "[DeleteGroup(\"Kestrum\")]");
}

TEST(UndoRulesTest, GroupIsEmptyOnlyWhenItsCountBeginsWithZero)
{
    EXPECT_EQ(ProgmanGroupIsEmpty("\"Kestrum\",C:\\WINDOWS\\KESTRUM.GRP,0,0,0,0,0,0\r\n"), true);
    EXPECT_EQ(ProgmanGroupIsEmpty("\"Kestrum\",C:\\WINDOWS\\KESTRUM.GRP,3,0,0\r\n"), false);
    EXPECT_EQ(ProgmanGroupIsEmpty("\"Kestrum\",C:\\WINDOWS\\KESTRUM.GRP,10\r\n"), false);
    EXPECT_EQ(ProgmanGroupIsEmpty("\"Kestrum\",C:\\WINDOWS\\KESTRUM.GRP"), std::nullopt);
    EXPECT_EQ(ProgmanGroupIsEmpty("\"Kestrum\",x,"), std::nullopt);
    EXPECT_EQ(ProgmanGroupIsEmpty("Kestrum,x,0"), std::nullopt);
    EXPECT_EQ(ProgmanGroupIsEmpty("\"Kestrum\",x,1\r\nno item\r\n"), std::nullopt);
}

TEST(UndoRulesTest, GroupInfoListsEachItemWithAllItsFields)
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
        const std::optional<TProgmanGroupInfo> info = ParseProgmanGroupInfo(text + std::string(1, '\0') + "junk");
        ASSERT_EQ(info.has_value(), c.Item.has_value());
        if (!info)
            continue;
        EXPECT_EQ(info->ItemCount, 2u);
        ASSERT_EQ(info->Items.size(), 2u);
        EXPECT_EQ(info->Items[1], *c.Item);
        EXPECT_EQ(FindProgmanItem(*info, c.Item->Name), c.Item);
    }
}

TEST(UndoRulesTest, ItemsAreFoundByNameWithoutRegardToTheCaseOfLatinLetters)
{
    TProgmanGroupInfo info;
    info.Items = {{"Main", "a.exe", "", "", 0, 0, 0, 0, false}, {"\xB4\x61", "b.exe", "", "", 0, 0, 0, 0, false}};
    EXPECT_EQ(FindProgmanItem(info, "MAIN").value().CommandLine, "a.exe");
    EXPECT_EQ(FindProgmanItem(info, "\xB4\x61").value().CommandLine, "b.exe");
    // The second byte of a GBK character is no letter.
    EXPECT_EQ(FindProgmanItem(info, "\xB4\x41"), std::nullopt);
    EXPECT_EQ(FindProgmanItem(info, "Mai"), std::nullopt);
}

TEST(UndoRulesTest, ARestoredItemIsAddedToItsGroupWithAllItsFields)
{
    const TProgmanItemState item{"Main", "C:\\NOTES.TXT", "C:\\USERS", "C:\\WINDOWS\\SHELL.DLL", 40, -50, 3, 1601,
                                 true};
    EXPECT_EQ(ProgmanRestoreItemCommand("Kestrum", item),
              "[CreateGroup(\"Kestrum\")][AddItem(\"C:\\NOTES.TXT\",\"Main\",\"C:\\WINDOWS\\SHELL.DLL\",3,40,-50,"
              "\"C:\\USERS\",1601,1)]");
    const TProgmanItemState quoting{"Run", "\"C:\\A B\\a.exe\" /x", "", "", 0, 0, 0, 0, false};
    EXPECT_EQ(ProgmanRestoreItemCommand("K", quoting),
              "[CreateGroup(\"K\")][AddItem(\"C:\\A B\\a.exe\" /x,\"Run\",\"\",0,0,0,\"\",0,0)]");
}

TEST(UndoRulesTest, ParentDirKeepsADriveRoot)
{
    EXPECT_EQ(ParentDirOf("C:\\App\\Data"), "C:\\App");
    EXPECT_EQ(ParentDirOf("C:\\App"), "C:\\");
    EXPECT_EQ(ParentDirOf("C:a.txt"), "C:");
    EXPECT_EQ(ParentDirOf("a.txt"), "");
    // 誠 is D5 5C: its second byte is no separator.
    EXPECT_EQ(ParentDirOf("C:\\App\\\xD5\x5C.txt"), "C:\\App");
}

TEST(UndoRulesTest, HelpFilesTakeTheirCompanions)
{
    EXPECT_EQ(HelpCompanionFiles("C:\\App\\Lex.hlp"),
              (std::vector<std::string>{"C:\\App\\Lex.GID", "C:\\App\\Lex.FTS"}));
    EXPECT_TRUE(HelpCompanionFiles("C:\\App\\Lex.txt").empty());
    EXPECT_TRUE(HelpCompanionFiles("C:\\App.HLP\\Lex").empty());
    EXPECT_TRUE(HelpCompanionFiles("C:\\App\\HLP").empty());
}

TEST(UndoRulesTest, AnIniFileIsBlankWithNothingButBlanksAndLineEnds)
{
    EXPECT_TRUE(IsBlankIniText(""));
    EXPECT_TRUE(IsBlankIniText("\r\n\r\n \t"));
    EXPECT_FALSE(IsBlankIniText("\r\n[S]\r\n"));
    EXPECT_FALSE(IsBlankIniText("; note"));
    EXPECT_FALSE(IsBlankIniText(std::string(1, '\0')));
}

TEST(UndoRulesTest, AnIniFileWithoutAFolderIsInTheWindowsFolder)
{
    EXPECT_EQ(IniFilePath("lex.ini", "C:\\WINDOWS"), "C:\\WINDOWS\\lex.ini");
    EXPECT_EQ(IniFilePath("D:\\App\\lex.ini", "C:\\WINDOWS"), "D:\\App\\lex.ini");
    // 誠 is D5 5C: its second byte is no separator.
    EXPECT_EQ(IniFilePath("\xD5\x5C.ini", "C:\\WINDOWS"), "C:\\WINDOWS\\\xD5\x5C.ini");
}

TEST(UndoRulesTest, RegistryRootNames)
{
    EXPECT_EQ(RegistryRootName(0x80000002), "HKEY_LOCAL_MACHINE");
    EXPECT_EQ(RegistryRootName(0x80000000), "HKEY_CLASSES_ROOT");
    EXPECT_EQ(RegistryRootName(0x12), "0x00000012");
}
