/*
 * Tests the text and record rules behind entries: Program Manager commands; the uninstall entry's
 * names, commands, icon, version and size; the main program and the point where the entry can be
 * written; which uninstall log record a registry or INI entry gets; and how a registry path splits
 * into levels.
 */
#include <gtest/gtest.h>

#include "EntryLogRules.h"
#include "ProgmanCommands.h"
#include "Struct.h"
#include "Undo.h"
#include "UninstallEntry.h"

namespace {

struct TAddItemCase {
    const char* Name;
    TProgmanItem Item;
    std::string Command;
};

class ProgmanAddItemTest : public testing::TestWithParam<TAddItemCase> {};

TEST_P(ProgmanAddItemTest, BuildsTheCommandBehindTheGroupCommand)
{
    // The group command is kept in front, unchanged.
    EXPECT_EQ(ProgmanAddItemCommand("[CreateGroup(\"Kestrum\")]", GetParam().Item), GetParam().Command);
}

// A target with a space is quoted, parameters follow it after a space, and the icon, index and
// working directory take their places; without an icon the index is left out, as the last case's 7
// shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgmanAddItemTest,
    testing::Values(
        TAddItemCase{"Plain",
                     {"Lexigage", "C:\\KESTRUM\\LEXMETER.EXE", "", "", "", 0},
                     "[CreateGroup(\"Kestrum\")][AddItem(C:\\KESTRUM\\LEXMETER.EXE,\"Lexigage\",,)]"},
        TAddItemCase{"SpacedTargetWithParameters",
                     {"Readme", "C:\\Program Files\\notepad.exe", "readme.txt", "", "", 0},
                     "[CreateGroup(\"Kestrum\")][AddItem(\"C:\\Program Files\\notepad.exe\" readme.txt,\"Readme\",,)]"},
        TAddItemCase{"IconAndWorkingDir",
                     {"卸载", "C:\\WINDOWS\\REMOVE32.EXE", "/U \"a\" \"b\"", "C:\\WINDOWS", "C:\\A\\I.ICO", 3},
                     "[CreateGroup(\"Kestrum\")][AddItem(C:\\WINDOWS\\REMOVE32.EXE /U \"a\" \"b\",\"卸载\","
                     "\"C:\\A\\I.ICO\",3,,,\"C:\\WINDOWS\")]"},
        TAddItemCase{"WorkingDirWithoutIcon",
                     {"X", "C:\\X.EXE", "", "C:\\W", "", 7},
                     "[CreateGroup(\"Kestrum\")][AddItem(C:\\X.EXE,\"X\",,,,,\"C:\\W\")]"}),
    [](const auto& info) { return info.param.Name; });

TEST(ProgmanCommands, GroupAndItemCommands)
{
    EXPECT_EQ(ProgmanCreateGroupCommand("Kestrum\\Lexmeter"), "[CreateGroup(\"Kestrum\\Lexmeter\")]");
    EXPECT_EQ(ProgmanShowGroupCommand("Kestrum"), "[ShowGroup(\"Kestrum\",5)]");
    EXPECT_EQ(ProgmanReplaceItemCommand("Readme"), "[ReplaceItem(\"Readme\")]");
}

TEST(ProgmanCommands, LongExpandedTextsAreCarriedWhole)
{
    // Expanded paths can together pass any fixed buffer; the command keeps
    // every byte and still ends the item.
    const std::string target = "C:\\" + std::string(3000, 'T') + ".EXE";
    const std::string parameters(1500, 'p');
    const std::string group = "[CreateGroup(\"" + std::string(60, 'g') + "\")]";
    const std::string command = ProgmanAddItemCommand(group, {"N", target, parameters, "C:\\W", "", 0});
    // The expected command holds the group, then the target and parameters, the name, empty icon
    // fields and the working directory, all in full.
    EXPECT_EQ(command, group + "[AddItem(" + target + " " + parameters + ",\"N\",,,,,\"C:\\W\")]");
    EXPECT_GT(command.size(), 4500u);
}

TEST(ProgmanCommands, OnlyTheExactGroupPrefixIsDropped)
{
    EXPECT_EQ(ProgmanItemName("{group}\\Readme"), "Readme");
    EXPECT_EQ(ProgmanItemName("{group}\\Sub\\Readme"), "Sub\\Readme");
    EXPECT_EQ(ProgmanItemName("{GROUP}\\Readme"), "{GROUP}\\Readme");
    EXPECT_EQ(ProgmanItemName("{group}Readme"), "{group}Readme");
    EXPECT_EQ(ProgmanItemName("Readme"), "Readme");
    EXPECT_EQ(ProgmanItemName("{app}\\{group}\\Readme"), "{app}\\{group}\\Readme");
}

TEST(UninstallEntry, NamesAndCommands)
{
    // The key name is the title followed by _is and the number.
    EXPECT_EQ(UninstallKeyName("Lexigage 1.02版", 3), "Lexigage 1.02版_is3");
    EXPECT_EQ(UninstallKeyPath("L_is1"), "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\L_is1");
    EXPECT_EQ(UninstallStubPath("C:\\WINDOWS"), "C:\\WINDOWS\\REMOVE32.EXE");
    // A root folder's backslash is not doubled.
    EXPECT_EQ(UninstallStubPath("C:\\"), "C:\\REMOVE32.EXE");
    // Paths are quoted, so spaces in them survive; the quiet form adds /quiet at the end.
    EXPECT_EQ(UninstallCommand("C:\\WINDOWS\\REMOVE32.EXE", "C:\\A B\\UNINST0.001", "C:\\A B\\UNINST1.001"),
              "\"C:\\WINDOWS\\REMOVE32.EXE\" /U \"C:\\A B\\UNINST0.001\" \"C:\\A B\\UNINST1.001\"");
    EXPECT_EQ(QuietUninstallCommand("C:\\WINDOWS\\REMOVE32.EXE", "C:\\A\\UNINST0.000", "C:\\A\\UNINST1.000"),
              "\"C:\\WINDOWS\\REMOVE32.EXE\" /U \"C:\\A\\UNINST0.000\" \"C:\\A\\UNINST1.000\" /quiet");
    EXPECT_EQ(UninstallIconParameters("C:\\A\\UNINST0.000", "C:\\A\\UNINST1.000"),
              "/U \"C:\\A\\UNINST0.000\" \"C:\\A\\UNINST1.000\"");
}

TEST(UninstallEntry, IconTitleIsTheHeadersOrMadeFromTheTitle)
{
    TInstallHeader header;
    header.Title = "Lexigage V1.02";
    // Without its own icon title, the header's title gets a prefix.
    EXPECT_EQ(UninstallIconTitle(header), "正在卸载 Lexigage V1.02");
    header.UninstallIconTitle = "卸载 Lexigage";
    EXPECT_EQ(UninstallIconTitle(header), "卸载 Lexigage");
}

TEST(UninstallEntry, IconWantedWhenNotRegisteredOrAlways)
{
    // ioUninstall is needed; once the entry is registered, ioUninstallIconAlways must also be set.
    EXPECT_FALSE(UninstallIconWanted(0, false));
    EXPECT_FALSE(UninstallIconWanted(ioUninstallIconAlways, false));
    EXPECT_TRUE(UninstallIconWanted(ioUninstall, false));
    EXPECT_FALSE(UninstallIconWanted(ioUninstall, true));
    EXPECT_TRUE(UninstallIconWanted(ioUninstall | ioUninstallIconAlways, true));
}

TEST(UninstallEntry, DisplayVersionIsTheLastNumberOfTheTitle)
{
    // The version is the last run of digits and dots in the title, with a trailing dot dropped;
    // dots alone give nothing.
    EXPECT_EQ(DisplayVersionOf("1.02版"), "1.02");
    EXPECT_EQ(DisplayVersionOf("Lexigage V1.02"), "1.02");
    EXPECT_EQ(DisplayVersionOf("Word 2000 Tool 1.2.3."), "1.2.3");
    EXPECT_EQ(DisplayVersionOf("Lexigage"), "");
    EXPECT_EQ(DisplayVersionOf("Lexigage ..."), "");
}

TEST(UninstallEntry, EstimatedSizeRoundsUpToKilobytes)
{
    EXPECT_EQ(EstimatedSizeKB(0), 0u);
    EXPECT_EQ(EstimatedSizeKB(1), 1u);
    EXPECT_EQ(EstimatedSizeKB(1024), 1u);
    EXPECT_EQ(EstimatedSizeKB(1025), 2u);
    // Sizes round up: 5000000000 / 1024 is 4882812.5, so the result is 4882813; the largest input
    // is held at UINT32_MAX.
    EXPECT_EQ(EstimatedSizeKB(5000000000ull), 4882813u);
    EXPECT_EQ(EstimatedSizeKB(UINT64_MAX), UINT32_MAX);
}

// Makes a file record with only its destination and flags set.
TFileRecord FileNamed(const std::string& name, uint8_t flags = 0)
{
    TFileRecord file;
    file.DestName = name;
    file.Flags = flags;
    return file;
}

TEST(UninstallEntry, MainProgramIsTheFirstProgramInTheAppFolder)
{
    EXPECT_EQ(MainProgramDestName({FileNamed("{win}\\REMOVE32.EXE"), FileNamed("", ffUninstallerProgram),
                                   FileNamed("{app}\\readme.txt"), FileNamed("{app}\\lexmeter.EXE"),
                                   FileNamed("{app}\\other.exe")}),
              "{app}\\lexmeter.EXE");
    // A bare {app}\.exe has no name and does not count.
    EXPECT_EQ(MainProgramDestName({FileNamed("{sys}\\Lexmeter.dll"), FileNamed("{app}\\.exe")}), "");
    EXPECT_EQ(MainProgramDestName({}), "");
}

TEST(UninstallEntryRulesTest, TheEntryWaitsForTheStubAndTheUninstallerProgram)
{
    const TFileRecord stub = FileNamed("{win}\\REMOVE32.EXE", ffNoUninstall);
    // The uninstaller program is a record with an empty destination and ffUninstallerProgram.
    const TFileRecord uninstaller = FileNamed("", ffUninstallerProgram);
    const TFileRecord program = FileNamed("{app}\\lexmeter.exe");
    // The result is one past the later of the stub and the uninstaller program: a stub at index 3
    // gives 4.
    EXPECT_EQ(FilesBeforeUninstallEntry({stub, uninstaller, program}), 2u);
    EXPECT_EQ(FilesBeforeUninstallEntry({program, uninstaller, program, stub, program}), 4u);
    // The stub is found by its name under {win} in any case, even without its flag; under {app} it
    // is not found, and with neither present the result is 0.
    EXPECT_EQ(FilesBeforeUninstallEntry({program, FileNamed("{WIN}\\remove32.exe"), program}), 2u);
    EXPECT_EQ(FilesBeforeUninstallEntry({program, FileNamed("{app}\\REMOVE32.EXE")}), 0u);
    EXPECT_EQ(FilesBeforeUninstallEntry({}), 0u);
}

// One registry case: flags and value type go in, and the expected record or none comes out.
struct TRegLogCase {
    const char* Name;
    uint8_t Flags;
    uint8_t ValueType;
    std::optional<TLogRecordSpec> Record;
};

class RegEntryLogTest : public testing::TestWithParam<TRegLogCase> {};

TEST_P(RegEntryLogTest, FlagsChooseTheRecord)
{
    // The root given here comes back as the record's Extra.
    EXPECT_EQ(RegEntryLogRecord(GetParam().Flags, GetParam().ValueType, 0x80000001, "Software\\K", "V"),
              GetParam().Record);
}

constexpr uint32_t Hkcu = 0x80000001;

// Remove value beats both remove key and blank default; remove value on a key-only record becomes
// remove key if empty; rfKeepExistingValue alone logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegEntryLogTest,
    testing::Values(TRegLogCase{"RemoveValue", rfRemoveValueAtUninstall, rtString,
                                TLogRecordSpec{ukRegRemoveValue, {"Software\\K", "V"}, Hkcu}},
                    TRegLogCase{"RemoveValueOfKeyOnly", rfRemoveValueAtUninstall, rtNone,
                                TLogRecordSpec{ukRegRemoveKeyIfEmpty, {"Software\\K"}, Hkcu}},
                    TRegLogCase{"RemoveValueBeatsRemoveKey", rfRemoveValueAtUninstall | rfRemoveKeyAtUninstall, rtDword,
                                TLogRecordSpec{ukRegRemoveValue, {"Software\\K", "V"}, Hkcu}},
                    TRegLogCase{"RemoveKey", rfRemoveKeyAtUninstall | rfBlankDefaultAtUninstall, rtBinary,
                                TLogRecordSpec{ukRegRemoveKeyTree, {"Software\\K"}, Hkcu}},
                    TRegLogCase{"BlankDefault", rfBlankDefaultAtUninstall | rfKeepExistingValue, rtExpandString,
                                TLogRecordSpec{ukRegBlankDefault, {"Software\\K"}, Hkcu}},
                    TRegLogCase{"KeepOnly", rfKeepExistingValue, rtString, std::nullopt},
                    TRegLogCase{"NoFlags", 0, rtNone, std::nullopt}),
    [](const auto& info) { return info.param.Name; });

TEST(IniEntryLog, KeyBeatsSectionAndNoFlagLogsNothing)
{
    // The key record beats the section one, the section record leaves out the key, no flag gives
    // no record, and Extra stays 0.
    EXPECT_EQ(IniEntryLogRecord(ifRemoveKeyAtUninstall | ifRemoveSectionAtUninstall, "a.ini", "S", "K"),
              (TLogRecordSpec{ukIniRemoveKey, {"a.ini", "S", "K"}, 0}));
    EXPECT_EQ(IniEntryLogRecord(ifRemoveSectionAtUninstall, "", "S", "K"),
              (TLogRecordSpec{ukIniRemoveSection, {"", "S"}, 0}));
    EXPECT_EQ(IniEntryLogRecord(0, "a.ini", "S", "K"), std::nullopt);
}

TEST(RegistryKeyLevels, ParentFirstWithoutEmptyParts)
{
    using Levels = std::vector<std::string>;
    EXPECT_EQ(RegistryKeyLevels("Software\\Kestrum\\Lexmeter"),
              (Levels{"Software", "Software\\Kestrum", "Software\\Kestrum\\Lexmeter"}));
    // Empty parts from leading, doubled or trailing backslashes are skipped.
    EXPECT_EQ(RegistryKeyLevels("\\A\\\\B\\"), (Levels{"A", "A\\B"}));
    EXPECT_EQ(RegistryKeyLevels(""), Levels{});
    // 0x81 0x5C is one double-byte character, not a separator.
    EXPECT_EQ(RegistryKeyLevels("A\x81\x5C\\B"), (Levels{"A\x81\x5C", "A\x81\x5C\\B"}));
}

} // namespace
