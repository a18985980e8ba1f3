// Each undo step against the real files, INI files, registry, shell links
// and Program Manager of the Wine prefix: a real change is made and logged,
// then the log is run in rollback mode and in uninstall mode.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <functional>

#include "AnsweringDialogs.h"
#include "CmnFunc2Win.h"
#include "FaultPlanSettingWin.h"
#include "LogCheckpointWin.h"
#include "RestartReplaceWin.h"
#include "ScratchFolderWin.h"
#include "SelfRunWin.h"
#include "SharedCount.h"
#include "ShellLinkWin.h"
#include "UndoLog.h"
#include "UndoLogFileWin.h"
#include "UndoSystemWin.h"

namespace {

// Registry roots as a record carries them in its Extra field.
constexpr uint32_t HkcuValue = 0x80000001;
constexpr uint32_t HklmValue = 0x80000002;
// Every key the tests write lies below this one, so deleting it in both roots clears whatever a
// case left.
const std::string TestKey = "Software\\LexUndoTest";

// True only for an existing file, not for a folder.
bool FileThere(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Returns "(none)" when the key is missing; a value is cut to the 256-byte buffer.
std::string IniValue(const std::string& file, const std::string& section, const std::string& key)
{
    char value[256] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "(none)", value, sizeof value, file.c_str());
    return value;
}

// Walks the NUL-separated list of section names; names past the 1024-byte buffer are not seen.
bool IniSectionThere(const std::string& file, const std::string& section)
{
    char names[1024] = {};
    GetPrivateProfileSectionNamesA(names, sizeof names, file.c_str());
    for (const char* p = names; *p; p += strlen(p) + 1) {
        if (section == p)
            return true;
    }
    return false;
}

// Writes the count as a little-endian DWORD whose low byte alone is set, so only counts 0 to 255
// come through.
void SetSharedCount(const std::string& file, int count)
{
    WriteRegValue(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, file, REG_DWORD, {uint8_t(count), 0, 0, 0});
}

// A missing value reads back with type REG_NONE, which the shared-file checks test for.
TRegValue SharedCount(const std::string& file)
{
    return ReadRegValue(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, file);
}

// One case: `make` changes the system and logs the change; `check` looks at
// what a run in the given mode left.
struct TUndoCase {
    const char* Name;
    std::function<void(const TScratchFolder&, TUndoChanges&)> Make;
    std::function<void(const TScratchFolder&, bool isUninstall)> Check;
    bool StepsFail = false;
};

// Clears the test key under HKCU and HKLM alike.
void RemoveTestKeys()
{
    DeleteRegKeyTree(HKEY_CURRENT_USER, TestKey);
    DeleteRegKeyTree(HKEY_LOCAL_MACHINE, TestKey);
}

// Called once per mode, so each pass gets new cases for a new scratch folder.
std::vector<TUndoCase> UndoCases()
{
    using F = const TScratchFolder&;
    return {
        {"empty folder goes, full folder stays",
         [](F f, TUndoChanges& log) {
             // Records undo last first: "full" gets its file after its record and stays without an
             // error box, and parent\child goes before parent, so parent is empty by its turn.
             log.Add(ukRemoveDir, {f.Dir("empty")}, 0);
             log.Add(ukRemoveDir, {f.Dir("full")}, udNotify);
             f.File("full\\keep.txt");
             log.Add(ukRemoveDir, {f.Dir("parent")}, 0);
             log.Add(ukRemoveDir, {f.Dir("parent\\child")}, 0);
         },
         [](F f, bool) {
             EXPECT_FALSE(IsDirectory(f.Path + "\\empty"));
             EXPECT_TRUE(FileThere(f.Path + "\\full\\keep.txt"));
             EXPECT_FALSE(IsDirectory(f.Path + "\\parent")) << "the child went first";
         }},
        {"installed file",
         [](F f, TUndoChanges& log) {
             // A plain installed file goes in both modes.
             log.Add(ukRemoveFile, {f.File("a.exe"), ""}, 0);
         },
         [](F f, bool) { EXPECT_FALSE(FileThere(f.Path + "\\a.exe")); }},
        {"file that existed before",
         [](F f, TUndoChanges& log) {
             // ufExisted keeps the file in a rollback; an uninstall deletes it.
             log.Add(ukRemoveFile, {f.File("old.txt"), ""}, ufExisted);
         },
         [](F f, bool isUninstall) { EXPECT_EQ(FileThere(f.Path + "\\old.txt"), !isUninstall); }},
        {"file deleted only by the uninstaller",
         [](F f, TUndoChanges& log) {
             // ufUninstallOnly keeps the file in a rollback; only an uninstall deletes it.
             log.Add(ukRemoveFile, {f.File("data.log"), ""}, ufUninstallOnly);
         },
         [](F f, bool isUninstall) { EXPECT_EQ(FileThere(f.Path + "\\data.log"), !isUninstall); }},
        {"help file with its index",
         [](F f, TUndoChanges& log) {
             // The .GID beside the help file goes with it; the .FTS never existed, and its absence
             // is no failure.
             f.File("lex.GID");
             log.Add(ukRemoveFile, {f.File("lex.hlp"), ""}, 0);
         },
         [](F f, bool) { EXPECT_EQ(f.Entries(), std::vector<std::string>{}); }},
        {"shared file used once more",
         [](F f, TUndoChanges& log) {
             // A count of 3 drops to 2 and the file stays.
             std::string dll = f.File("shared3.dll");
             SetSharedCount(dll, 3);
             log.Add(ukRemoveFile, {dll, ""}, ufShared);
         },
         [](F f, bool) {
             std::string dll = f.Path + "\\shared3.dll";
             EXPECT_TRUE(FileThere(dll));
             EXPECT_EQ(SharedCount(dll).Data, (std::vector<uint8_t>{2, 0, 0, 0}));
         }},
        {"shared file no longer used",
         [](F f, TUndoChanges& log) {
             // A count of 1 is the last use: the count value is deleted and, with the dialogs left
             // at their default answer, the file goes too.
             std::string dll = f.File("shared1.dll");
             SetSharedCount(dll, 1);
             log.Add(ukRemoveFile, {dll, ""}, ufShared);
         },
         [](F f, bool) {
             std::string dll = f.Path + "\\shared1.dll";
             EXPECT_FALSE(FileThere(dll));
             EXPECT_EQ(SharedCount(dll).Type, static_cast<DWORD>(REG_NONE));
         }},
        {"replacement waiting for the restart",
         [](F f, TUndoChanges& log) {
             // The temp file is queued to replace the target on restart; the undo deletes both and
             // takes the temp file out of the pending renames.
             std::string target = f.File("busy.dll");
             std::string temp = f.File("_is1.tmp");
             ReplaceOnRestart(temp, target);
             log.Add(ukRemoveFile, {target, temp}, 0);
         },
         [](F f, bool) {
             EXPECT_FALSE(FileThere(f.Path + "\\_is1.tmp"));
             EXPECT_FALSE(FileThere(f.Path + "\\busy.dll"));
             TRegValue pending = ReadRegValue(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager",
                                              "PendingFileRenameOperations");
             std::string text(pending.Data.begin(), pending.Data.end());
             EXPECT_EQ(text.find("_is1.tmp"), std::string::npos) << text;
         }},
        {"shell link",
         [](F f, TUndoChanges& log) {
             TComSession com;
             std::string link = f.Path + "\\Lexmeter.lnk";
             CreateShellLink(link, "", f.File("lexmeter.exe"), "", "", "", 0);
             // Only the .lnk goes; the program it points at stays in the folder.
             log.Add(ukRemoveFile, {link, ""}, ufNotify);
         },
         [](F f, bool) { EXPECT_EQ(f.Entries(), std::vector<std::string>{"lexmeter.exe"}); }},
        {"INI keys and sections",
         [](F f, TUndoChanges& log) {
             std::string ini =
                 f.File("lex.ini", "[Keep]\r\nk=v\r\nmine=1\r\n[Mine]\r\nonly=1\r\n[Whole]\r\na=1\r\nb=2\r\n");
             // Removing the only key of [Mine] takes the section along, while [Keep] keeps its
             // other key; [Whole] goes with both keys.
             log.Add(ukIniRemoveKey, {ini, "Keep", "mine"}, 0);
             log.Add(ukIniRemoveKey, {ini, "Mine", "only"}, 0);
             log.Add(ukIniRemoveSection, {ini, "Whole"}, 0);
         },
         [](F f, bool) {
             std::string ini = f.Path + "\\lex.ini";
             // The all-null call flushes the cached INI data so the checks read what is on disk.
             WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());
             EXPECT_EQ(IniValue(ini, "Keep", "k"), "v");
             EXPECT_EQ(IniValue(ini, "Keep", "mine"), "(none)");
             EXPECT_FALSE(IniSectionThere(ini, "Mine")) << "emptied section goes";
             EXPECT_FALSE(IniSectionThere(ini, "Whole"));
         }},
        {"INI file of its own, left blank: an uninstall takes it along",
         [](F f, TUndoChanges& log) {
             // The file's only key is removed: a rollback leaves the blank file, an uninstall
             // deletes it.
             std::string ini = f.File("own.ini", "[Own]\r\nk=v\r\n");
             log.Add(ukIniRemoveKey, {ini, "Own", "k"}, 0);
         },
         [](F f, bool isUninstall) {
             std::string ini = f.Path + "\\own.ini";
             WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());
             EXPECT_FALSE(IniSectionThere(ini, "Own"));
             EXPECT_EQ(FileThere(ini), !isUninstall);
         }},
        {"WIN.INI key",
         [](F, TUndoChanges& log) {
             WriteProfileStringA("LexUndoTest", "Path", "C:\\App");
             // An empty file name stands for WIN.INI, which is written through the profile
             // functions.
             log.Add(ukIniRemoveKey, {"", "LexUndoTest", "Path"}, 0);
         },
         [](F, bool) {
             char value[64] = {};
             GetProfileStringA("LexUndoTest", "Path", "(none)", value, sizeof value);
             EXPECT_STREQ(value, "(none)");
         }},
        {"registry tree, from a 32-bit root value",
         [](F, TUndoChanges& log) {
             // The whole tree below Tree goes, nested keys included, while TestKey itself stays.
             WriteRegValue(HKEY_LOCAL_MACHINE, TestKey + "\\Tree\\Deep\\Deeper", "v", REG_SZ, TextBytes("x"));
             log.Add(ukRegRemoveKeyTree, {TestKey + "\\Tree"}, HklmValue);
         },
         [](F, bool) {
             EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, TestKey + "\\Tree"));
             EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, TestKey));
         }},
        {"registry default blanked",
         [](F, TUndoChanges& log) {
             // Blanking keeps the default value as an empty REG_SZ, a single NUL byte, rather than
             // deleting it.
             WriteRegValue(HKEY_CURRENT_USER, TestKey + "\\Blank", "", REG_SZ, TextBytes("lexmeter.exe"));
             log.Add(ukRegBlankDefault, {TestKey + "\\Blank"}, HkcuValue);
         },
         [](F, bool) {
             TRegValue value = ReadRegValue(HKEY_CURRENT_USER, TestKey + "\\Blank", "");
             EXPECT_EQ(value.Type, static_cast<DWORD>(REG_SZ));
             EXPECT_EQ(value.Data, std::vector<uint8_t>{0});
         }},
        {"registry values and keys left empty",
         [](F, TUndoChanges& log) {
             // Undone last first: Empty goes as it holds nothing; Own loses its only value and the
             // key goes with it; Shared loses "mine" but keeps "other", so the key stays.
             WriteRegValue(HKEY_CURRENT_USER, TestKey + "\\Shared", "other", REG_SZ, TextBytes("x"));
             log.Add(ukRegRemoveKeyIfEmpty, {TestKey + "\\Shared"}, HkcuValue);
             WriteRegValue(HKEY_CURRENT_USER, TestKey + "\\Shared", "mine", REG_SZ, TextBytes("x"));
             log.Add(ukRegRemoveValue, {TestKey + "\\Shared", "mine"}, HkcuValue);
             WriteRegValue(HKEY_CURRENT_USER, TestKey + "\\Own", "", REG_SZ, TextBytes("x"));
             log.Add(ukRegRemoveValue, {TestKey + "\\Own", ""}, HkcuValue);
             // An empty key is made through the raw API and its handle closed at once.
             RegCloseKey([] {
                 HKEY k;
                 RegCreateKeyA(HKEY_CURRENT_USER, (TestKey + "\\Empty").c_str(), &k);
                 return k;
             }());
             log.Add(ukRegRemoveKeyIfEmpty, {TestKey + "\\Empty"}, HkcuValue);
         },
         [](F, bool) {
             EXPECT_EQ(ReadRegValue(HKEY_CURRENT_USER, TestKey + "\\Shared", "mine").Type,
                       static_cast<DWORD>(REG_NONE));
             EXPECT_EQ(ReadRegValue(HKEY_CURRENT_USER, TestKey + "\\Shared", "other").Type, static_cast<DWORD>(REG_SZ));
             EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, TestKey + "\\Own")) << "its default value was the last";
             EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, TestKey + "\\Empty"));
         }},
        {"registry entries already gone",
         [](F, TUndoChanges& log) {
             // Steps whose key is already missing count as done, not as failures.
             log.Add(ukRegRemoveKeyTree, {TestKey + "\\Missing"}, HkcuValue);
             log.Add(ukRegRemoveValue, {TestKey + "\\Missing", "v"}, HkcuValue);
             log.Add(ukRegBlankDefault, {TestKey + "\\Missing"}, HkcuValue);
         },
         [](F, bool) { EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, TestKey + "\\Missing")); }},
    };
}

class UndoWin : public ::testing::Test {
protected:
    void SetUp() override { RemoveTestKeys(); }
    void TearDown() override { RemoveTestKeys(); }

    // Builds the Windows system with the uninstaller texts, the Chinese DDE texts and the
    // answering dialogs, then runs the log in the given mode.
    TUndoRunResult Run(TUndoChanges& log, bool isUninstall)
    {
        TUndoSystemWin system(UndoTextsUninstaller, DDETextsChinese, Dialogs);
        return log.Run(isUninstall, system);
    }

    // Collects every error box and question the run raises; questions get Answer back.
    TAnsweringDialogs Dialogs;
};

TEST_F(UndoWin, EachKindInRollbackAndUninstallMode)
{
    // Rollback first, then uninstall; each case has its own folder and log, with the test keys
    // cleared after it.
    for (bool isUninstall : {false, true}) {
        for (const TUndoCase& c : UndoCases()) {
            SCOPED_TRACE(std::string(c.Name) + (isUninstall ? ", uninstall" : ", rollback"));
            TScratchFolder folder("undo");
            TUndoChanges log;
            c.Make(folder, log);
            TUndoRunResult result = Run(log, isUninstall);
            // On failure the first failure's text is printed.
            EXPECT_TRUE(result.AllDone()) << (result.Failures.empty() ? "" : result.Failures[0].Text);
            // A run in which every step was done leaves the log empty.
            EXPECT_TRUE(log.Empty());
            c.Check(folder, isUninstall);
            RemoveTestKeys();
        }
    }
    // No case in either mode may raise an error box.
    EXPECT_EQ(Dialogs.Errors, std::vector<std::string>{});
}

TEST_F(UndoWin, SharedFileNoLongerUsedIsDeletedOnlyWhenTheUserSaysYes)
{
    TScratchFolder folder("undo");
    std::string dll = folder.File("shared.dll");
    SetSharedCount(dll, 1);
    TUndoChanges log;
    log.Add(ukRemoveFile, {dll, ""}, ufShared);
    // Saying no keeps the file, yet the count value is still gone; the one question asked names
    // the file.
    Dialogs.Answer = false;
    EXPECT_TRUE(Run(log, true).AllDone());
    ASSERT_EQ(Dialogs.Questions.size(), 1u);
    EXPECT_NE(Dialogs.Questions[0].find(dll), std::string::npos);
    EXPECT_TRUE(FileThere(dll));
    EXPECT_EQ(SharedCount(dll).Type, static_cast<DWORD>(REG_NONE)) << "the count stays taken down";
}

TEST_F(UndoWin, FileInUseFailsItsStepAndTheRunGoesOn)
{
    TScratchFolder folder("undo");
    std::string busy = folder.File("busy.exe");
    std::string other = folder.File("other.exe");
    TUndoChanges log;
    log.Add(ukRemoveFile, {other, ""}, 0);
    log.Add(ukRemoveFile, {busy, ""}, 0);
    // Opened without sharing, busy.exe cannot be deleted; as the later record it is undone first,
    // fails, and the run still deletes other.exe.
    HANDLE open = CreateFileA(busy.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    TUndoRunResult result = Run(log, true);
    CloseHandle(open);
    ASSERT_EQ(result.Failures.size(), 1u);
    // RecordString(0) is the path the failed record names.
    EXPECT_EQ(result.Failures[0].Record.RecordString(0), busy);
    EXPECT_FALSE(FileThere(other));
    EXPECT_TRUE(Dialogs.Errors.empty()) << "a file that cannot go fails without a box of its own";
}

// The first step of the child's run fails with error 5 (the fault hook):
// neither Wine's INI functions nor its Program Manager refuse on their own.
DWORD RunChildWithFirstStepFailing(const std::string& filter)
{
    TFaultPlanSetting faults("fail:1:5");
    // The test passes only on exit code 0 from the child.
    return RunSelfAsChild(filter, "first step fails");
}

TEST(UndoFailedWrite, IniFileThatCannotBeWrittenFailsItsStep)
{
    EXPECT_EQ(RunChildWithFirstStepFailing("UndoFailedWriteChild.*Ini*"), 0u);
}

// The DISABLED_ prefix keeps this out of a normal run; it is meant to run only as the child
// started above.
TEST(UndoFailedWriteChild, DISABLED_IniFileThatCannotBeWritten)
{
    LEX_ONLY_AS_CHILD("first step fails");
    TScratchFolder folder("undo");
    std::string ini = folder.File("lex.ini", "[Lexmeter]\r\nPath=C:\\App\r\n");
    TUndoChanges log;
    log.Add(ukIniRemoveKey, {ini, "Lexmeter", "Path"}, 0);
    TAnsweringDialogs dialogs;
    TUndoSystemWin system(UndoTextsUninstaller, DDETextsChinese, dialogs);
    // The forced error fails the INI step with an error box naming the file, and the key stays.
    EXPECT_EQ(log.Run(true, system).Failures.size(), 1u);
    ASSERT_EQ(dialogs.Errors.size(), 1u);
    EXPECT_NE(dialogs.Errors[0].find(ini), std::string::npos) << dialogs.Errors[0];
    EXPECT_EQ(IniValue(ini, "Lexmeter", "Path"), "C:\\App");
}

TEST_F(UndoWin, UnsafeRegistryRecordsAreRefusedAndChangeNothing)
{
    WriteRegValue(HKEY_CURRENT_USER, TestKey, "v", REG_SZ, TextBytes("x"));
    TUndoChanges log;
    // An empty key path and an Extra that is no known root are each refused with an error box;
    // Software\Wine must survive too, so the empty path is not taken as the whole root.
    log.Add(ukRegRemoveKeyTree, {""}, HkcuValue);
    log.Add(ukRegRemoveKeyTree, {TestKey}, 0x00000001);
    TUndoRunResult result = Run(log, true);
    EXPECT_EQ(result.Failures.size(), 2u);
    EXPECT_EQ(Dialogs.Errors.size(), 2u);
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, TestKey));
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, "Software\\Wine"));
}

TEST_F(UndoWin, KeyThatCannotBeOpenedForAnotherReasonThanMissingIsAFailure)
{
    // The registry refuses a name longer than 255 characters (not "not found")
    // below a key that exists; below a missing one, the missing key answers.
    WriteRegValue(HKEY_CURRENT_USER, TestKey, "v", REG_DWORD, {1, 0, 0, 0});
    // 300 characters exceed the 255 limit, so the open fails with an error other than not found.
    const std::string subkey = TestKey + "\\" + std::string(300, 'a');
    TUndoChanges log;
    log.Add(ukRegRemoveKeyTree, {subkey}, HkcuValue);
    log.Add(ukRegRemoveValue, {subkey, "v"}, HkcuValue);
    TUndoRunResult result = Run(log, true);
    ASSERT_EQ(result.Failures.size(), 2u);
    ASSERT_EQ(Dialogs.Errors.size(), 2u);
    // The error text begins with the full key name, root name included.
    EXPECT_EQ(Dialogs.Errors[0].find("HKEY_CURRENT_USER\\" + TestKey + "\\aaa"), 0u) << Dialogs.Errors[0];
}

// Also in a folder with a Chinese name, whatever the system's code page (run
// under 1252 too).
TEST_F(UndoWin, LogFileWrittenAndReadBack)
{
    // One ASCII and one Chinese folder name, so the path handling does not depend on the code
    // page.
    for (const char* folderName : {"undo", "卸载"}) {
        SCOPED_TRACE(folderName);
        TScratchFolder folder(folderName);
        TUndoChanges log;
        log.AppName = "Lexigage 词汇";
        log.AdminInstall = true;
        log.Add(ukRemoveDir, {folder.Path}, 0);
        log.Add(ukRemoveFile, {folder.Path + "\\a.exe", ""}, ufNotify);
        std::string path = folder.Path + "\\UNINST1.000";
        SaveUndoLogToFile(log, path);
        // Saving over an existing log must replace it and leave no other file beside it.
        SaveUndoLogToFile(log, path);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"UNINST1.000"}) << "no new file left beside it";
        TUndoChanges read;
        LoadUndoLogFromFile(read, path, UndoTextsUninstaller);
        // Equal encodings mean every record, the app name and the admin flag survived the round
        // trip.
        EXPECT_EQ(EncodeUndoLog(read), EncodeUndoLog(log));
    }
}

// Once only folder removals are left, the log goes: it lies in a folder to
// be removed.
TEST(LogCheckpoint, TheLogGoesWhenOnlyFolderRemovalsAreLeft)
{
    for (const char* folderName : {"checkpoint", "卸载"}) {
        SCOPED_TRACE(folderName);
        TScratchFolder folder(folderName);
        const std::string path = folder.File("UNINST1.000");
        TUndoChanges remaining;
        remaining.Add(ukRemoveDir, {folder.Path}, 0);
        bool failed = false;
        TLogCheckpoint checkpoint(path, [&] { failed = true; });
        // With only a folder removal left, StepDone deletes the log file and returns true, failed
        // stays false, and a later DeleteLog still reports success.
        EXPECT_TRUE(checkpoint.StepDone(remaining));
        EXPECT_FALSE(failed);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{});
        EXPECT_TRUE(checkpoint.DeleteLog()) << "gone already";
    }
}

// A folder with a Chinese name is removed, and waited for, like any other.
TEST_F(UndoWin, ChineseFoldersAreRemoved)
{
    TScratchFolder folder("undo");
    const std::string outer = folder.Dir("词汇");
    const std::string inner = folder.Dir("词汇\\测试");
    TUndoChanges log;
    log.Add(ukRemoveDir, {outer}, 0);
    // inner, as the later record, goes first, so outer is empty by its turn.
    log.Add(ukRemoveDir, {inner}, udNotify);
    TUndoRunResult result = Run(log, true);
    EXPECT_TRUE(result.AllDone()) << (result.Failures.empty() ? "" : result.Failures[0].Text);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{});
}

TEST_F(UndoWin, DamagedLogFileIsRefusedWithTheDamagedFileText)
{
    TScratchFolder folder("undo");
    // The content does not load as a valid log, and the load must throw EUndoLogDamaged whose text
    // quotes the path.
    std::string path = folder.File("UNINST1.000", "u109-33\x1A" + std::string(70, '\0'));
    TUndoChanges read;
    try {
        LoadUndoLogFromFile(read, path, UndoTextsUninstaller);
        ADD_FAILURE() << "accepted";
    } catch (const EUndoLogDamaged& error) {
        EXPECT_EQ(error.what(), "\"" + path + "\" 文件破损了. 不能反安装");
    }
}

// Program Manager, on the new shell (links under the Start Menu) and as NT
// 3.51 sees it.
// The group "LexUndoTest <process>" with the item Lexmeter, made through
// Program Manager; returns the folder of the programs, where Wine keeps the
// groups, also when it plays a system without the new shell.
std::string MakeProgmanGroupAndItem(const std::string& group)
{
    // Uses English DDE texts to create the group and add an item in it, then disconnects and frees
    // the service string.
    TDDE dde(DDETextsEnglish);
    HSZ service = dde.CreateStringHandle("PROGMAN");
    HCONV conversation = dde.Connect(service, service);
    dde.Execute(conversation, "[CreateGroup(\"" + group + "\")]", false);
    dde.Execute(conversation, "[AddItem(\"C:\\windows\\notepad.exe\",\"Lexmeter\")]", false);
    dde.Disconnect(conversation);
    dde.FreeStringHandle(service);
    char folder[MAX_PATH] = {};
    // The groups appear as folders below CSIDL_PROGRAMS, so the item can be checked as a link file
    // there.
    SHGetSpecialFolderPathA(nullptr, folder, CSIDL_PROGRAMS, FALSE);
    return folder;
}

void ProgmanItemAndGroup()
{
    // The process id gives each process, child processes included, a group name of its own.
    const std::string group = "LexUndoTest " + std::to_string(GetCurrentProcessId());
    std::string programs = MakeProgmanGroupAndItem(group);
    std::string link = programs + "\\" + group + "\\Lexmeter.lnk";
    ASSERT_TRUE(FileThere(link)) << link;

    TUndoChanges log;
    // The item record is added last, so it is undone before its group.
    log.Add(ukRemoveProgmanEntry, {group, ""}, 0);
    log.Add(ukRemoveProgmanEntry, {group, "Lexmeter"}, 0);
    TAnsweringDialogs dialogs;
    TUndoSystemWin system(UndoTextsUninstaller, DDETextsChinese, dialogs);
    EXPECT_TRUE(log.Run(true, system).AllDone());
    EXPECT_FALSE(FileThere(link));
    // Wine's Program Manager refuses to describe a group, so the group is
    // left, as with any Program Manager that does not answer.
    EXPECT_TRUE(dialogs.Errors.empty());
    // The run leaves the group folder behind, so the test removes it itself.
    RemoveDirectoryA((programs + "\\" + group).c_str());
}

TEST(UndoProgman, ItemAndGroupOnTheNewShell)
{
    ProgmanItemAndGroup();
}

TEST(UndoProgman, ItemAndGroupOnNT351)
{
    TWineVersionSetting setting;
    // Wine acts as NT 3.51 for the child, where there is no new shell.
    setting.Set("nt351");
    EXPECT_EQ(RunSelfAsChild("UndoProgmanChild.*", "nt351"), 0u);
}

TEST(UndoProgmanChild, DISABLED_ItemAndGroup)
{
    LEX_ONLY_AS_CHILD("nt351");
    // Under that setting the new shell must be off, or the test would only repeat the first case.
    ASSERT_FALSE(IsNewShell());
    ProgmanItemAndGroup();
}

TEST(UndoFailedWrite, ProgramManagerRefusalFailsItsStep)
{
    EXPECT_EQ(RunChildWithFirstStepFailing("UndoFailedWriteChild.*Progman*"), 0u);
}

TEST(UndoFailedWriteChild, DISABLED_ProgmanRefusal)
{
    LEX_ONLY_AS_CHILD("first step fails");
    const std::string group = "LexUndoTest " + std::to_string(GetCurrentProcessId());
    const std::string programs = MakeProgmanGroupAndItem(group);
    const std::string link = programs + "\\" + group + "\\Lexmeter.lnk";
    ASSERT_TRUE(FileThere(link)) << "Program Manager answers: " << link;
    TUndoChanges log;
    log.Add(ukRemoveProgmanEntry, {group, "Lexmeter"}, 0);
    TAnsweringDialogs dialogs;
    TUndoSystemWin system(UndoTextsUninstaller, DDETextsChinese, dialogs);
    // The forced error fails the one step with no error box and the link stays; the test then
    // deletes link and folder by hand.
    EXPECT_EQ(log.Run(true, system).Failures.size(), 1u);
    EXPECT_TRUE(dialogs.Errors.empty()) << "Program Manager's refusals show no box of their own";
    EXPECT_TRUE(FileThere(link));
    DeleteFileA(link.c_str());
    RemoveDirectoryA((programs + "\\" + group).c_str());
}

} // namespace
