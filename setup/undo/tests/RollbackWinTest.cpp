// What a rollback puts back, against the real registry, INI files, files and
// SharedDLLs counts of the Wine prefix: the state is captured, then changed
// as the installation run changes it (with the change's own record where it
// has one), and a rollback must leave exactly what was there before; an
// uninstall must pass over the captures.
#include <gtest/gtest.h>

#include <functional>

#include "AnsweringDialogs.h"
#include "CmnFunc2Win.h"
#include "FaultPlanSettingWin.h"
#include "RollbackCaptureWin.h"
#include "ScratchFolderWin.h"
#include "SelfRunWin.h"
#include "SharedCount.h"
#include "SharedCountWin.h"
#include "SysErrorWin.h"
#include "UndoSystemWin.h"

namespace {

// Stored in each record's Extra as the root of keys under HKEY_CURRENT_USER.
constexpr uint32_t HkcuValue = 0x80000001;
// Every registry test writes under this key, and SetUp and TearDown remove it, so a failed test
// leaves nothing behind for the next one.
const std::string TestKey = "Software\\LexRollbackTest";
// Given to IncrementSharedCount as its error text format.
constexpr const char* KeyErrorText = "key %s";

void RemoveTestKey()
{
    DeleteRegKeyTree(HKEY_CURRENT_USER, TestKey);
}

// Turns a braced list into a byte vector, so that a call such as Bytes({0, 1}) can build the data
// of a TRegValue.
std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> bytes)
{
    return bytes;
}

std::string IniValue(const std::string& file, const std::string& section, const std::string& key)
{
    char value[256] = {};
    // The default "(none)" tells an absent key apart from one whose value is empty.
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "(none)", value, sizeof value, file.c_str());
    return value;
}

std::vector<std::string> SectionNames(const std::string& file)
{
    char names[1024] = {};
    // The names come back separated by NULs and ended by an empty string; the loop stops at that
    // empty string.
    GetPrivateProfileSectionNamesA(names, sizeof names, file.c_str());
    std::vector<std::string> list;
    for (const char* p = names; *p; p += strlen(p) + 1)
        list.push_back(p);
    return list;
}

std::vector<std::string> SectionLines(const std::string& file, const std::string& section)
{
    char lines[1024] = {};
    // Each "key=value" line comes back as a NUL-ended string, in the order it has in the file.
    GetPrivateProfileSectionA(section.c_str(), lines, sizeof lines, file.c_str());
    std::vector<std::string> list;
    for (const char* p = lines; *p; p += strlen(p) + 1)
        list.push_back(p);
    return list;
}

void ExpectSameValue(const TRegValue& actual, const TRegValue& expected)
{
    // Compares only the type and the bytes.
    EXPECT_EQ(actual.Type, expected.Type);
    EXPECT_EQ(actual.Data, expected.Data);
}

class RollbackWin : public ::testing::Test {
protected:
    void SetUp() override { RemoveTestKey(); }
    void TearDown() override { RemoveTestKey(); }

    TUndoRunResult Run(TUndoChanges& log, bool isUninstall)
    {
        // Each run gets a new TUndoSystemWin, so its folder lists and Program Manager state start
        // empty and its destructor ends the run.
        TUndoSystemWin system(UndoTextsEngine, DDETextsChinese, Dialogs);
        TUndoRunResult result = log.Run(isUninstall, system);
        // Whether or not steps fail, the run must drop every record.
        EXPECT_TRUE(log.Empty());
        return result;
    }

    void ExpectAllDone(TUndoChanges& log, bool isUninstall = false)
    {
        TUndoRunResult result = Run(log, isUninstall);
        // When the run is not all done, the first failure's text is shown with the failed check.
        EXPECT_TRUE(result.AllDone()) << (result.Failures.empty() ? "" : result.Failures[0].Text);
        // The run must also show no error box.
        EXPECT_EQ(Dialogs.Errors, std::vector<std::string>{});
    }

    TAnsweringDialogs Dialogs;
};

// One registry value: how it is before, and the change the run makes.
struct TValueCase {
    const char* Name;
    const char* Subkey;
    const char* ValueName;
    std::function<void()> Before;
    // Changes the value; may add the change's own record.
    std::function<void(TUndoChanges&)> Change;
};

TEST_F(RollbackWin, RegistryValueComesBackWithItsTypeAndBytesOrStaysAbsent)
{
    const std::string key = TestKey + "\\Values";
    const std::string lone = TestKey + "\\Lone";
    const TValueCase cases[] = {
        {"expandable text replaced, then removed by its record", "Values", "Path",
         [&] {
             WriteRegValue(HKEY_CURRENT_USER, key, "Path", REG_EXPAND_SZ, TextBytes("%WINDIR%\\Lex"));
             // A neighbouring value; it must come through the rollback unchanged.
             WriteRegValue(HKEY_CURRENT_USER, key, "Other", REG_SZ, TextBytes("o"));
         },
         [&](TUndoChanges& log) {
             WriteRegValue(HKEY_CURRENT_USER, key, "Path", REG_SZ, TextBytes("C:\\App"));
             // Added last, so it runs first at rollback: it deletes Path, then the capture writes
             // back the REG_EXPAND_SZ text.
             log.Add(ukRegRemoveValue, {key, "Path"}, HkcuValue);
         }},
        {"the key's only value, whose removal took the key", "Lone", "Bin",
         [&] {
             WriteRegValue(HKEY_CURRENT_USER, lone, "Bin", REG_BINARY, Bytes({0, 1, 0, 0xFF}));
         },
         [&](TUndoChanges& log) {
             WriteRegValue(HKEY_CURRENT_USER, lone, "Bin", REG_DWORD, Bytes({1, 0, 0, 0}));
             // This removal runs first. It deletes Bin, then deletes the key it left empty, so the
             // restore must create the key again.
             log.Add(ukRegRemoveValue, {lone, "Bin"}, HkcuValue);
         }},
        {"default value kept by the record, then written", "Values", "",
         [&] { WriteRegValue(HKEY_CURRENT_USER, key, "", REG_SZ, TextBytes("")); },
         [&](TUndoChanges&) { WriteRegValue(HKEY_CURRENT_USER, key, "", REG_SZ, TextBytes("lexmeter.exe")); }},
        {"absent value written without a record of its own", "Values", "New",
         [&] { WriteRegValue(HKEY_CURRENT_USER, key, "Other", REG_SZ, TextBytes("o")); },
         [&](TUndoChanges&) {
             // No record deletes New; only the capture of its absence can remove it.
             WriteRegValue(HKEY_CURRENT_USER, key, "New", REG_DWORD, Bytes({7, 0, 0, 0}));
         }},
    };
    for (const TValueCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string subkey = TestKey + "\\" + c.Subkey;
        c.Before();
        // An absent value reads with type REG_NONE, so this comparison also covers a value that
        // must stay absent.
        const TRegValue before = ReadRegValue(HKEY_CURRENT_USER, subkey, c.ValueName);
        const TRegValue other = ReadRegValue(HKEY_CURRENT_USER, subkey, "Other");
        TUndoChanges log;
        // The capture is logged before the change, so at rollback it runs after any record the
        // change adds.
        LogRegValueRestore(log, HKEY_CURRENT_USER, subkey, c.ValueName);
        c.Change(log);
        ExpectAllDone(log);
        ExpectSameValue(ReadRegValue(HKEY_CURRENT_USER, subkey, c.ValueName), before);
        ExpectSameValue(ReadRegValue(HKEY_CURRENT_USER, subkey, "Other"), other);
        // Clears the key between cases, so each case starts from nothing but its own Before.
        RemoveTestKey();
    }
}

TEST_F(RollbackWin, KeyTreeComesBackWholeAfterTheNewKeyIsRemoved)
{
    const std::string key = TestKey + "\\App_is1";
    WriteRegValue(HKEY_CURRENT_USER, key, "", REG_SZ, TextBytes("default"));
    WriteRegValue(HKEY_CURRENT_USER, key, "Blob", REG_BINARY, Bytes({0, 0, 9, 0}));
    WriteRegValue(HKEY_CURRENT_USER, key + "\\Sub", "Count", REG_DWORD, Bytes({3, 0, 0, 0}));
    // Creates an empty subkey, which only a whole-tree capture would bring back; the handle is
    // closed at once.
    RegCloseKey([&] {
        HKEY k;
        RegCreateKeyA(HKEY_CURRENT_USER, (key + "\\Sub\\Empty").c_str(), &k);
        return k;
    }());
    TUndoChanges log;
    LogRegKeyTreeRestore(log, HKEY_CURRENT_USER, key);
    // As an uninstall entry replaced under the same name: the old one goes,
    // the new one is made and logged.
    ASSERT_TRUE(DeleteRegKeyTree(HKEY_CURRENT_USER, key));
    WriteRegValue(HKEY_CURRENT_USER, key, "DisplayName", REG_SZ, TextBytes("Lexigage"));
    // Runs first at rollback, then the capture writes the old tree back into the gap it leaves.
    log.Add(ukRegRemoveKeyTree, {key}, HkcuValue);
    ExpectAllDone(log);
    ExpectSameValue(ReadRegValue(HKEY_CURRENT_USER, key, ""), {REG_SZ, TextBytes("default")});
    ExpectSameValue(ReadRegValue(HKEY_CURRENT_USER, key, "Blob"), {REG_BINARY, Bytes({0, 0, 9, 0})});
    ExpectSameValue(ReadRegValue(HKEY_CURRENT_USER, key + "\\Sub", "Count"), {REG_DWORD, Bytes({3, 0, 0, 0})});
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, key + "\\Sub\\Empty"));
    // DisplayName, written by the run, must be gone: the old tree replaces the new key rather than
    // being merged into it.
    EXPECT_EQ(ReadRegValue(HKEY_CURRENT_USER, key, "DisplayName").Type, static_cast<DWORD>(REG_NONE));
}

TEST_F(RollbackWin, KeyTreeThatWasNotThereIsNotCaptured)
{
    TUndoChanges log;
    LogRegKeyTreeRestore(log, HKEY_CURRENT_USER, TestKey + "\\Missing");
    // A capture of an absent key adds no record at all.
    EXPECT_TRUE(log.Empty());
}

TEST_F(RollbackWin, IniValuesComeBackOrGoWithTheSectionsTheyMade)
{
    TScratchFolder folder("rollback");
    const std::string before = "[S]\r\nold=1\r\nempty=\r\n[Other]\r\nx=1\r\n";
    const std::string ini = folder.File("lex.ini", before);
    TUndoChanges log;
    // Covers four cases: a value that existed, one that existed empty, one absent from an existing
    // section, and one whose section did not exist.
    const char* const keys[][2] = {{"S", "old"}, {"S", "empty"}, {"S", "new"}, {"Fresh", "k"}};
    for (const auto& [section, key] : keys) {
        // Each capture is logged just before its own write.
        LogIniValueRestore(log, ini, section, key);
        ASSERT_TRUE(WriteIniValue(section, key, "written", ini));
    }
    // A key the record removes at uninstall goes in the rollback first.
    log.Add(ukIniRemoveKey, {ini, "S", "old"}, 0);
    ExpectAllDone(log);
    // Flushes the system's cached copy of the file, so the reads below see what the rollback
    // wrote.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());
    EXPECT_EQ(IniValue(ini, "S", "old"), "1");
    EXPECT_EQ(IniValue(ini, "S", "empty"), "");
    // Absent before the run, so the rollback must remove it.
    EXPECT_EQ(IniValue(ini, "S", "new"), "(none)");
    // Fresh was made by a write and must be gone; the other sections stay in their order.
    EXPECT_EQ(SectionNames(ini), (std::vector<std::string>{"S", "Other"}));
    EXPECT_EQ(IniValue(ini, "Other", "x"), "1");
}

TEST_F(RollbackWin, WinIniValueThatWasAbsentGoesAgainWithItsSection)
{
    const char* const section = "LexRollbackTest";
    const std::string winIni = WithBackslash(WindowsDir()) + "win.ini";
    auto sectionInFile = [&] {
        // All-null arguments flush win.ini, so the file text read next is up to date.
        WriteProfileStringA(nullptr, nullptr, nullptr);
        return FileText(winIni).find("[LexRollbackTest]") != std::string::npos;
    };
    TUndoChanges log;
    // An empty file name writes through to win.ini, as the file text check on the next lines
    // shows.
    LogIniValueRestore(log, "", section, "Path");
    ASSERT_TRUE(WriteIniValue(section, "Path", "C:\\App", ""));
    ASSERT_TRUE(sectionInFile());
    ExpectAllDone(log);
    char value[64] = {};
    GetProfileStringA(section, "Path", "(none)", value, sizeof value);
    EXPECT_STREQ(value, "(none)");
    // The section the write created must leave the file, not just stay there empty.
    EXPECT_FALSE(sectionInFile());
}

TEST_F(RollbackWin, IniSectionComesBackLineForLine)
{
    TScratchFolder folder("rollback");
    const std::string before = "[Keep]\r\nk=v\r\n[Whole]\r\na=1\r\nb=two words\r\nc=\r\n";
    const std::string ini = folder.File("lex.ini", before);
    // Three lines, with "c=" kept as a line of its own.
    const std::vector<std::string> lines = SectionLines(ini, "Whole");
    ASSERT_EQ(lines.size(), 3u);
    TUndoChanges log;
    LogIniSectionRestore(log, ini, "Whole");
    ASSERT_TRUE(WriteIniValue("Whole", "a", "9", ini));
    ASSERT_TRUE(WriteIniValue("Whole", "d", "new", ini));
    // Runs before the capture above, removing Whole; the capture then writes its three lines back.
    log.Add(ukIniRemoveSection, {ini, "Whole"}, 0);
    // Captures a section that does not exist yet, so Made must be gone after the rollback.
    LogIniSectionRestore(log, ini, "Made");
    ASSERT_TRUE(WriteIniValue("Made", "m", "1", ini));
    ExpectAllDone(log);
    EXPECT_EQ(SectionLines(ini, "Whole"), lines);
    EXPECT_EQ(SectionNames(ini), (std::vector<std::string>{"Keep", "Whole"}));
}

TEST_F(RollbackWin, SharedCountComesBackInItsTypeOrStaysAbsent)
{
    TScratchFolder folder("rollback");
    const std::string uncounted = folder.File("uncounted.dll");
    const std::string counted = folder.File("counted.dll");
    // counted starts with a REG_SZ count of "5"; uncounted has no SharedDLLs value.
    WriteRegValue(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, counted, REG_SZ, TextBytes("5"));
    TUndoChanges log;
    for (const std::string& dll : {uncounted, counted}) {
        LogSharedCountRestore(log, dll);
        IncrementSharedCount(dll, true, KeyErrorText);
        // ufShared marks the removal as one of a shared file, whose count the rollback handles.
        log.Add(ukRemoveFile, {dll, ""}, ufShared);
    }
    ExpectAllDone(log);
    // uncounted had no value before, so its count must be removed, not left behind.
    EXPECT_EQ(ReadRegValue(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, uncounted).Type, static_cast<DWORD>(REG_NONE));
    // The count comes back in the REG_SZ type it had before the run.
    ExpectSameValue(ReadRegValue(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, counted), {REG_SZ, TextBytes("5")});
    EXPECT_EQ(FileText(uncounted), "x") << "a file that was there stays";
    HKEY shared;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, 0, KEY_SET_VALUE, &shared), ERROR_SUCCESS);
    // Removes the test's value from the machine's SharedDLLs key, which TearDown does not touch.
    RegDeleteValueA(shared, counted.c_str());
    RegCloseKey(shared);
}

TEST_F(RollbackWin, FileMovedAsideComesBackWithItsAttributes)
{
    TScratchFolder folder("rollback");
    const std::string file = folder.File("a.dll", "old bytes");
    const std::string backup = folder.Path + "\\a.dll.~bk";
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    const DWORD attributes = GetFileAttributesA(file.c_str());
    ASSERT_NE(attributes & FILE_ATTRIBUTE_READONLY, 0u);
    TUndoChanges log;
    // The read-only attribute cleared on Retry, the file moved aside, the
    // new one renamed into place and logged as one that existed.
    LogAttributesRestore(log, file, attributes);
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL));
    // Records run from last to first: the removal of the new file runs first, then the backup is
    // moved back, then the attributes return.
    LogFileRestore(log, backup, file);
    ASSERT_TRUE(MoveFileA(file.c_str(), backup.c_str()));
    WriteFileText(file, "new bytes");
    log.Add(ukRemoveFile, {file, ""}, ufExisted);
    ExpectAllDone(log);
    EXPECT_EQ(FileText(file), "old bytes");
    EXPECT_EQ(GetFileAttributesA(file.c_str()), attributes);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"a.dll"}) << "the backup is gone";
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(RollbackWin, FileThatWasNeverMovedAsideIsLeftAlone)
{
    TScratchFolder folder("rollback");
    const std::string file = folder.File("a.dll", "old bytes");
    TUndoChanges log;
    // The backup named here was never made, so the restore must leave the file untouched.
    LogFileRestore(log, folder.Path + "\\a.dll.~bk", file);
    ExpectAllDone(log);
    EXPECT_EQ(FileText(file), "old bytes");
}

TEST_F(RollbackWin, FileThatCannotBeMovedBackFailsWithTheSystemsText)
{
    TScratchFolder folder("rollback");
    const std::string file = folder.File("a.dll", "new bytes");
    const std::string backup = folder.File("a.dll.~bk", "old bytes");
    TUndoChanges log;
    LogFileRestore(log, backup, file);
    // Opened without sharing, so moving the backup over it fails until the handle is closed after
    // the run.
    HANDLE open = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    TUndoRunResult result = Run(log, false);
    CloseHandle(open);
    ASSERT_EQ(result.Failures.size(), 1u);
    const std::string text = result.Failures[0].Text;
    // The system may answer with either code; the failure text must be the system's own text for
    // the file.
    EXPECT_TRUE(text == SysErrorText(file, ERROR_SHARING_VIOLATION) || text == SysErrorText(file, ERROR_ACCESS_DENIED))
        << text;
    // ReportFailure also showed the same text once, with a full stop added.
    EXPECT_EQ(Dialogs.Errors, std::vector<std::string>{result.Failures[0].Text + "."});
    EXPECT_EQ(FileText(backup), "old bytes") << "the backup is kept";
}

TEST_F(RollbackWin, AnUninstallPassesOverEveryCapture)
{
    TScratchFolder folder("rollback");
    const std::string file = folder.File("a.dll", "new bytes");
    const std::string backup = folder.File("a.dll.~bk", "old bytes");
    const std::string ini = folder.File("lex.ini", "[S]\r\nk=old\r\n");
    const std::string key = TestKey + "\\Tree";
    TUndoChanges log;
    LogFileRestore(log, backup, file);
    LogAttributesRestore(log, file, FILE_ATTRIBUTE_READONLY);
    LogRegValueRestore(log, HKEY_CURRENT_USER, TestKey, "v");
    WriteRegValue(HKEY_CURRENT_USER, key, "t", REG_SZ, TextBytes("old"));
    LogRegKeyTreeRestore(log, HKEY_CURRENT_USER, key);
    LogIniValueRestore(log, ini, "S", "k");
    LogIniSectionRestore(log, ini, "S");
    LogSharedCountRestore(log, file);
    // Seven records: a value capture is logged even though v does not exist yet, unlike a key tree
    // capture.
    ASSERT_EQ(log.Count(), 7u);
    WriteRegValue(HKEY_CURRENT_USER, TestKey, "v", REG_SZ, TextBytes("new"));
    WriteRegValue(HKEY_CURRENT_USER, key, "t", REG_SZ, TextBytes("new"));
    ASSERT_TRUE(WriteIniValue("S", "k", "new", ini));
    // true runs the log as an uninstall.
    ExpectAllDone(log, true);
    EXPECT_EQ(FileText(file), "new bytes");
    EXPECT_EQ(FileText(backup), "old bytes");
    // The attributes capture holds READONLY, yet the file must stay writable.
    EXPECT_EQ(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    ExpectSameValue(ReadRegValue(HKEY_CURRENT_USER, TestKey, "v"), {REG_SZ, TextBytes("new")});
    ExpectSameValue(ReadRegValue(HKEY_CURRENT_USER, key, "t"), {REG_SZ, TextBytes("new")});
    EXPECT_EQ(IniValue(ini, "S", "k"), "new");
}

// With LEX_FAULT set, a step of the fault hook fails as its system call
// would: the restore step reports the system's text and changes nothing.
TEST(RollbackFault, HookedStepFailsAsTheCallWould)
{
    TScratchFolder folder("rollback");
    const std::string list = folder.Path + "\\steps.txt";
    {
        // The plan holds only inside this block; the child process runs under it and lists each
        // hooked step in the list file.
        TFaultPlanSetting faults("fail:2:5", list);
        // Runs only the child test below, in a new process, which must exit with 0.
        EXPECT_EQ(RunSelfAsChild("RollbackFaultChild.*", "fault"), 0u);
    }
    const std::string name = "HKEY_CURRENT_USER\\" + TestKey;
    // Step 1 creates the key and step 2 sets v; the list ends at the failed step, so nothing ran
    // after it.
    EXPECT_EQ(FileText(list), "1\tRegCreateKey\t" + name + "\n2\tRegSetValue\t" + name + "\\v\n");
    RemoveTestKey();
}

// The DISABLED_ prefix keeps this test out of a normal run; it runs as the child started above.
TEST(RollbackFaultChild, DISABLED_RestoreStep)
{
    LEX_ONLY_AS_CHILD("fault");
    WriteRegValue(HKEY_CURRENT_USER, TestKey, "v", REG_SZ, TextBytes("old"));
    TUndoChanges log;
    LogRegValueRestore(log, HKEY_CURRENT_USER, TestKey, "v");
    WriteRegValue(HKEY_CURRENT_USER, TestKey, "v", REG_SZ, TextBytes("new"));
    TAnsweringDialogs dialogs;
    TUndoSystemWin system(UndoTextsEngine, DDETextsChinese, dialogs);
    TUndoRunResult result = log.Run(false, system);
    ASSERT_EQ(result.Failures.size(), 1u);
    // TWritableKey raises its failure with the key's name, not the value's, together with the
    // system's code.
    EXPECT_EQ(result.Failures[0].Text, SysErrorText("HKEY_CURRENT_USER\\" + TestKey, ERROR_ACCESS_DENIED));
    // The value keeps the run's "new", so the failed step changed nothing.
    ExpectSameValue(ReadRegValue(HKEY_CURRENT_USER, TestKey, "v"), {REG_SZ, TextBytes("new")});
}

} // namespace
