/*
 * Checks ParseDescription. One description holds every kind of record, and its names, flags, paths
 * and texts must arrive as the values of the binary records. A second test gives the background
 * colour as hex text.
 */
#include "Description.h"

#include "MkSetupError.h"

#include <gtest/gtest.h>

namespace {

// Uses every record kind and most optional fields, with a Chinese title, $(name) variables,
// relative and absolute sources, and registry values of each type.
const char* const EveryKind = u8R"({
  "Header": {
    "Title": "标题", "TitleWithVersion": "T 1.0", "NoticeLine": "N", "DefaultDir": "D\\E",
    "DefaultGroup": "G", "UninstallIconTitle": "U",
    "Options": ["ioNoLoaderPrompt", "ioForceRestart"],
    "MinWinVersion": [4, 10], "MinNTVersion": [3, 51], "BackgroundColor": 255
  },
  "LicenseText": "texts/license.txt",
  "AfterText": "$(out)/after.txt",
  "Dirs": [{"DirName": "{app}\\data", "Flags": ["dfNoUninstall", "dfDeleteAfterInstall"]}],
  "Files": [
    {"Source": "$(dist)/a.exe", "DestName": "{app}\\a.exe", "CopyMode": "cmOnlyIfAbsent",
     "Flags": ["ffSharedCount", "ffReadme"], "VersionFlags": ["vfHasVersion", "vfCompareTimes"], "Version": "2.3.4.5"},
    {"Source": "/abs/b.txt", "AnsiText": true}
  ],
  "Icons": [{"IconName": "{group}\\A", "Target": "{app}\\a.exe", "Parameters": "/x", "WorkingDir": "{app}",
             "IconFile": "{app}\\a.ico", "IconIndex": 3}],
  "IniEntries": [{"IniFile": "{win}\\a.ini", "Section": "S", "Key": "K", "Value": "V",
                  "Flags": ["ifRemoveSectionAtUninstall"]}],
  "RegEntries": [
    {"RootKey": "HKEY_LOCAL_MACHINE", "SubKey": "Software\\A", "ValueName": "Dir", "ValueType": "REG_SZ",
     "ValueData": "{app}", "Flags": ["rfRemoveValueAtUninstall"]},
    {"RootKey": "HKEY_CURRENT_USER", "SubKey": "Software\\A", "ValueName": "N", "ValueType": "REG_DWORD",
     "ValueData": 4294967295},
    {"RootKey": "HKEY_CLASSES_ROOT", "SubKey": "A", "ValueType": "REG_BINARY", "ValueData": "00 ff 1A"},
    {"RootKey": "HKEY_USERS", "SubKey": "K\\L", "Flags": ["rfRemoveKeyAtUninstall"]}
  ],
  "DeleteEntries": [{"DeletePath": "{app}\\phb.txt"}],
  "RunEntries": [{"RunFile": "{app}\\a.exe", "RunParameters": "/first", "Flags": ["rnNoWait"]}]
})";

TEST(DescriptionTest, EveryKindOfRecordWithNamesTranslated)
{
    // Relative paths are taken against "/pkg", and each $(name) is replaced from the map. So
    // "texts/license.txt" becomes "/pkg/texts/license.txt" and "$(dist)/a.exe" becomes
    // "/build/dist/a.exe", while "/abs/b.txt" stays as it is.
    TPackageDescription d = ParseDescription(EveryKind, "/pkg", {{"dist", "/build/dist"}, {"out", "/o"}});
    const TInstallHeader& h = d.Data.Header;
    EXPECT_EQ(h.Title, "\xB1\xEA\xCC\xE2"); // 标题 in code page 936
    EXPECT_EQ(h.DefaultDir, "D\\E");
    // Option and flag names given as lists are joined into one bit set.
    EXPECT_EQ(h.Options, ioNoLoaderPrompt | ioForceRestart);
    EXPECT_EQ(h.MinWinMajor, 4);
    EXPECT_EQ(h.MinWinMinor, 10);
    EXPECT_EQ(h.MinNTMajor, 3);
    EXPECT_EQ(h.MinNTMinor, 51);
    EXPECT_EQ(h.BackgroundColor, 255u);
    EXPECT_EQ(d.LicenseText.Path, "/pkg/texts/license.txt");
    // A text that is not given leaves an empty path.
    EXPECT_EQ(d.BeforeText.Path, "");
    EXPECT_EQ(d.AfterText.Path, "/o/after.txt");

    ASSERT_EQ(d.Data.Dirs.size(), 1u);
    EXPECT_EQ(d.Data.Dirs[0].Flags, dfNoUninstall | dfDeleteAfterInstall);

    ASSERT_EQ(d.Data.Files.size(), 2u);
    ASSERT_EQ(d.FileSources.size(), 2u);
    EXPECT_EQ(d.FileSources[0].Path, "/build/dist/a.exe");
    // Field records where each source came from, so later refusals can name the record.
    EXPECT_EQ(d.FileSources[0].Field, "Files[0]");
    ASSERT_TRUE(d.FileSources[0].Version);
    EXPECT_EQ(d.FileSources[0].Version->MS, 0x00020003u);
    EXPECT_EQ(d.FileSources[0].Version->LS, 0x00040005u);
    EXPECT_EQ(d.Data.Files[0].CopyMode, cmOnlyIfAbsent);
    EXPECT_EQ(d.Data.Files[0].Flags, ffSharedCount | ffReadme);
    EXPECT_EQ(d.Data.Files[0].VersionFlags, vfHasVersion | vfCompareTimes);
    EXPECT_EQ(d.FileSources[1].Path, "/abs/b.txt");
    EXPECT_TRUE(d.FileSources[1].AnsiText);
    // A file with no CopyMode gets cmNormal.
    EXPECT_EQ(d.Data.Files[1].CopyMode, cmNormal);

    EXPECT_EQ(d.Data.Icons.at(0), (TIconRecord{"{group}\\A", "{app}\\a.exe", "/x", "{app}", "{app}\\a.ico", 3}));
    EXPECT_EQ(d.Data.IniEntries.at(0), (TIniRecord{"{win}\\a.ini", "S", "K", "V", ifRemoveSectionAtUninstall}));
    ASSERT_EQ(d.Data.RegEntries.size(), 4u);
    // Root key names become the numbers the records store, and value type names become rt
    // constants. REG_SZ data is kept as text, with 0 in the number field.
    EXPECT_EQ(d.Data.RegEntries[0],
              (TRegRecord{0x80000002, "Software\\A", "Dir", "{app}", 0, rtString, rfRemoveValueAtUninstall}));
    // REG_DWORD data goes into the number field and leaves the text empty; 4294967295 is the
    // largest 32-bit value.
    EXPECT_EQ(d.Data.RegEntries[1], (TRegRecord{0x80000001, "Software\\A", "N", "", 0xFFFFFFFF, rtDword, 0}));
    // Hex text "00 ff 1A" becomes three bytes, in either letter case. The expected string is built
    // with its length because the literal holds a zero byte.
    EXPECT_EQ(d.Data.RegEntries[2], (TRegRecord{0x80000000, "A", "", std::string("\0\xFF\x1A", 3), 0, rtBinary, 0}));
    // An entry with no value type and no data is rtNone, so it only names a key.
    EXPECT_EQ(d.Data.RegEntries[3], (TRegRecord{0x80000003, "K\\L", "", "", 0, rtNone, rfRemoveKeyAtUninstall}));
    EXPECT_EQ(d.Data.DeleteEntries.at(0).DeletePath, "{app}\\phb.txt");
    EXPECT_EQ(d.Data.RunEntries.at(0), (TRunRecord{"{app}\\a.exe", "/first", rnNoWait}));
}

TEST(DescriptionTest, BackgroundColourAsHexText)
{
    // Hex text such as "0x00FF0000" is taken as the number it spells.
    TPackageDescription d = ParseDescription(R"({"Header": {"BackgroundColor": "0x00FF0000"}})", "/", {});
    EXPECT_EQ(d.Data.Header.BackgroundColor, 0x00FF0000u);
}

} // namespace
