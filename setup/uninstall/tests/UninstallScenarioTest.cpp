// REMOVE32.EXE and the uninstaller under Wine, driven as a user meets them:
// a test installation makes real changes and writes their log with the
// uninstall log's own code, then the registered command removes it.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <optional>

#include "CmnFunc2.h"
#include "CmnFunc2Win.h"
#include "EnvironmentSettingWin.h"
#include "MessageBoxDriverWin.h"
#include "ProcessWin.h"
#include "ProgramCommandLine.h"
#include "ScratchFolderWin.h"
#include "SharedCount.h"
#include "StubCommandLine.h"
#include "TrustText.h"
#include "UndoLog.h"
#include "UndoLogFileWin.h"
#include "UninstText.h"

namespace {

using namespace uidriver;
using std::chrono::milliseconds;

// Generous: the machines running these are shared and Wine starts slowly.
const milliseconds Wait(60000);
// Holds non-ASCII text, so the captions, the outcome texts and the default run log's file name are
// all checked with it.
const std::string AppName = "Lexigage 测试";
const std::string TestKey = "Software\\LexUninstallTest";
const std::string UninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LexUninstallTest";

bool FileThere(const std::string& path)
{
    // Any attributes count, so a folder counts as there too, which ExpectRemoved uses for AppDir.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void CopyProgram(const std::string& hostPath, const std::string& to)
{
    // The built program is copied from the host path its macro names; FALSE lets an existing copy
    // be overwritten.
    ASSERT_TRUE(CopyFileA(ToWindowsPath(hostPath).c_str(), to.c_str(), FALSE)) << hostPath;
}

// An installation as the setup engine leaves it: files in its folder, a
// shared DLL, registry and INI entries, the uninstall registration, the
// uninstaller program UNINST0.000 and the log UNINST1.000.
class TTestInstallation {
public:
    // AppDir has a blank in it, so command lines built from it must quote the paths; only its
    // parent is made here, AppDir itself in Install.
    explicit TTestInstallation(const std::string& root) : AppDir(root + "\\Program Files\\Kestrum")
    {
        CreateDirectoryA((root + "\\Program Files").c_str(), nullptr);
        Uninstaller = AppDir + "\\UNINST0.000";
        Log = AppDir + "\\UNINST1.000";
        SharedDll = root + "\\shared.dll";
        Ini = root + "\\lex.ini";
        Changes.AppName = AppName;
    }

    // Each change is made, then logged. The run undoes from the last record back, which the
    // cut-short test relies on.
    void Install()
    {
        CreateDirectoryA(AppDir.c_str(), nullptr);
        Changes.Add(ukRemoveDir, {AppDir}, 0);
        CreateDirectoryA((AppDir + "\\Data").c_str(), nullptr);
        Changes.Add(ukRemoveDir, {AppDir + "\\Data"}, 0);
        CopyProgram(UNINST_EXE, Uninstaller);
        Changes.Add(ukRemoveFile, {Uninstaller, ""}, 0);
        WriteFileText(AppDir + "\\lexmeter.exe", "MZ program");
        Changes.Add(ukRemoveFile, {AppDir + "\\lexmeter.exe", ""}, 0);
        WriteFileText(AppDir + "\\Data\\Kestrum.dat", "words");
        Changes.Add(ukRemoveFile, {AppDir + "\\Data\\Kestrum.dat", ""}, 0);
        WriteFileText(SharedDll, "MZ shared");
        // The SharedDlls count starts at 1, a little-endian DWORD; undoing the ufShared record
        // below takes it to zero, which is what makes the uninstaller ask about the file.
        WriteRegValue(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, SharedDll, REG_DWORD, {1, 0, 0, 0});
        Changes.Add(ukRemoveFile, {SharedDll, ""}, ufShared);
        WriteFileText(Ini, "[Other]\r\nk=v\r\n");
        // The file keeps its [Other] section, and ExpectRemoved wants it back to exactly the text
        // written above.
        WritePrivateProfileStringA("Lexmeter", "Path", AppDir.c_str(), Ini.c_str());
        Changes.Add(ukIniRemoveKey, {Ini, "Lexmeter", "Path"}, 0);
        WriteRegValue(HKEY_CURRENT_USER, TestKey, "Path", REG_SZ, TextBytes(AppDir));
        // 0x80000001 is HKEY_CURRENT_USER's 32-bit value, the form of root the log stores,
        // matching the key written just above.
        Changes.Add(ukRegRemoveValue, {TestKey, "Path"}, 0x80000001);
        WriteRegValue(HKEY_LOCAL_MACHINE, UninstallKey, "UninstallString", REG_SZ, TextBytes(Command()));
        // 0x80000002 is HKEY_LOCAL_MACHINE's; the whole uninstall key is to go, not just its
        // value.
        Changes.Add(ukRegRemoveKeyTree, {UninstallKey}, 0x80000002);
        // Saved only after every change, so the log's records match what is on disk.
        SaveUndoLogToFile(Changes, Log);
    }

    // The registered uninstall command, as words.
    std::vector<std::string> Command(const std::string& stub) const { return {stub, "/U", Uninstaller, Log}; }
    // The text stored as UninstallString; each path is quoted because AppDir holds a blank.
    std::string Command() const { return "\"REMOVE32.EXE\" /U \"" + Uninstaller + "\" \"" + Log + "\""; }

    void ExpectRemoved() const
    {
        EXPECT_FALSE(FileThere(AppDir)) << "the folder, the uninstaller and the log go too";
        EXPECT_FALSE(FileThere(SharedDll));
        EXPECT_EQ(ReadRegValue(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, SharedDll).Type, static_cast<DWORD>(REG_NONE));
        EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, TestKey));
        EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, UninstallKey));
        // The INI file is expected back to the very text it had before Install.
        EXPECT_EQ(FileText(Ini), "[Other]\r\nk=v\r\n");
    }

    void ExpectUntouched() const
    {
        EXPECT_TRUE(FileThere(Log));
        EXPECT_TRUE(FileThere(Uninstaller));
        EXPECT_TRUE(FileThere(AppDir + "\\Data\\Kestrum.dat"));
        EXPECT_TRUE(FileThere(SharedDll));
        EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, UninstallKey));
    }

    std::string AppDir;
    std::string Uninstaller;
    std::string Log;
    std::string SharedDll;
    std::string Ini;
    TUndoChanges Changes;
};

class UninstallScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own scratch folder, and TMP points into it, so the stub's UN- copy is
        // made where TempFilesLeft looks.
        Root = std::make_unique<TScratchFolder>("uninstall");
        TempFolder = Root->Dir("tmp");
        TmpVariable.emplace("TMP", TempFolder);
        Stub = Root->Path + "\\REMOVE32.EXE";
        CopyProgram(REMOVE32_EXE, Stub);
        Installation = std::make_unique<TTestInstallation>(Root->Path);
    }

    void TearDown() override
    {
        // Boxes a failed check left open must not answer the next test.
        for (;;) {
            MessageBoxInfo box;
            try {
                // With a zero wait this throws at once when no box is open, which ends the loop;
                // each open box gets its first button.
                box = WaitForMessageBox(0, milliseconds(0));
            } catch (const std::exception&) {
                break;
            }
            PressMessageBoxButton(box, ButtonIdName(box.buttons.at(0).id), Wait);
        }
        for (auto& program : Started) {
            // A program that has already ended cannot be opened and is skipped.
            if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, program->Id())) {
                TerminateProcess(process, 1);
                CloseHandle(process);
            }
        }
        // The registry lies outside the scratch folder, so keys a failed run left behind are
        // deleted here.
        DeleteRegKeyTree(HKEY_CURRENT_USER, TestKey);
        DeleteRegKeyTree(HKEY_LOCAL_MACHINE, UninstallKey);
    }

    Program& Start(const std::vector<std::string>& words)
    {
        // Held through unique_ptr, so the reference returned stays valid while Started grows; the
        // scratch folder is the working folder.
        Started.push_back(std::make_unique<Program>(StartProgram(words, Root->Path)));
        return *Started.back();
    }

    // Shows the next message box, checks it and presses `button`.
    MessageBoxInfo Answer(const std::string& button)
    {
        // Process id 0: a box from any process is taken.
        MessageBoxInfo box = WaitForMessageBox(0, Wait);
        try {
            PressMessageBoxButton(box, button, Wait);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what() << " in the box \"" << box.caption << "\": " << box.text;
            // Pressing the first button keeps the program from waiting on a box nobody answers.
            PressMessageBoxButton(box, ButtonIdName(box.buttons.at(0).id), Wait);
        }
        return box;
    }

    std::vector<std::string> TempFilesLeft() const
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA entry;
        // Lists only the top level of the temporary folder, where the stub's copy folder would be.
        HANDLE search = FindFirstFileA((TempFolder + "\\*").c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            std::string name = entry.cFileName;
            if (name != "." && name != "..")
                names.push_back(name);
        } while (FindNextFileA(search, &entry));
        FindClose(search);
        return names;
    }

    std::unique_ptr<TScratchFolder> Root;
    std::string TempFolder;
    std::optional<TEnvironmentSetting> TmpVariable;
    std::string Stub;
    std::unique_ptr<TTestInstallation> Installation;
    std::vector<std::unique_ptr<Program>> Started;
};

TEST_F(UninstallScenario, RegisteredCommandRemovesTheInstallation)
{
    Installation->Install();
    Program& stub = Start(Installation->Command(Stub));
    // First box: the confirmation, captioned with the app name.
    MessageBoxInfo confirm = Answer("IDYES");
    EXPECT_EQ(confirm.caption, AppName + " 反安装");
    EXPECT_EQ(confirm.text, "你确实想完全清除 " + AppName + " 和它的所有部件吗?");
    // Asked only because the shared count fell to zero.
    MessageBoxInfo shared = Answer("IDYES");
    EXPECT_EQ(shared.caption, "清除共享的文件吗?");
    EXPECT_NE(shared.text.find(Installation->SharedDll), std::string::npos);
    MessageBoxInfo outcome = Answer("IDOK");
    EXPECT_EQ(outcome.text, AppName + " 成功地从你的计算机中清除.");
    // The stub waits for the uninstaller and ends with its code, 0 here.
    EXPECT_EQ(stub.WaitForExit(Wait), 0u);
    Installation->ExpectRemoved();
    EXPECT_EQ(TempFilesLeft(), std::vector<std::string>{}) << "the UN- copy is gone";
}

// A run log's text (UTF-8) holds `text`, given in the programs' code page.
bool LogHolds(const std::string& logText, const std::string& text)
{
    // Each byte gives at most one UTF-16 unit, so text.size() + 1 wide characters is room enough;
    // the resize keeps only what was converted.
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    // At most three UTF-8 bytes per UTF-16 unit.
    std::string utf8(wide.size() * 3 + 1, '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, nullptr));
    return logText.find(utf8) != std::string::npos;
}

TEST_F(UninstallScenario, QuietCommandAsksNothingKeepsTheSharedFileAndLogsEveryStep)
{
    Installation->Install();
    const std::string log = Root->Path + "\\logs\\uninstall log.txt";
    CreateDirectoryA((Root->Path + "\\logs").c_str(), nullptr);
    std::vector<std::string> command = Installation->Command(Stub);
    // The switches come in upper case and with a '-' prefix, and the log path holds a blank but
    // stays one word.
    command.insert(command.end(), {"/QUIET", "-log", log});
    Program& stub = Start(command);
    // A box would hold the run until the wait ends.
    EXPECT_EQ(stub.WaitForExit(Wait), 0u);
    EXPECT_FALSE(FileThere(Installation->AppDir));
    EXPECT_TRUE(FileThere(Installation->SharedDll)) << "nobody said the shared file may go";
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, UninstallKey));
    EXPECT_EQ(TempFilesLeft(), std::vector<std::string>{}) << "the log was named: none in the temporary folder";

    const std::string text = FileText(log);
    // Lines the run log is expected to hold: one per undone step in the log's own notation, plus
    // fixed lines of the run, its outcome and its exit code.
    for (const std::string& line :
         {"RemoveFile " + Installation->AppDir + "\\lexmeter.exe", "RemoveDir " + Installation->AppDir + "\\Data",
          "RegRemoveKeyTree HKEY_LOCAL_MACHINE\\" + UninstallKey,
          "IniRemoveKey " + Installation->Ini + " | Lexmeter | Path", std::string("(无人值守: 否)"),
          AppName + " 成功地从你的计算机中清除.", std::string("退出代码: 0")})
        EXPECT_TRUE(LogHolds(text, line)) << line << " in\n" << text;
}

TEST_F(UninstallScenario, QuietRunWithoutANamedLogWritesItIntoTheTemporaryFolder)
{
    Installation->Install();
    std::vector<std::string> command = Installation->Command(Stub);
    command.push_back("/quiet");
    Program& stub = Start(command);
    EXPECT_EQ(stub.WaitForExit(Wait), 0u);
    EXPECT_FALSE(FileThere(Installation->AppDir));
    // With no log named, an unattended run writes one into the temporary folder, named after the
    // app.
    const std::string log = TempFolder + "\\" + AppName + " 反安装.log";
    EXPECT_TRUE(LogHolds(FileText(log), "退出代码: 0")) << log;
}

TEST_F(UninstallScenario, QuietRunWithAnUnknownSwitchChangesNothing)
{
    Installation->Install();
    const std::string log = Root->Path + "\\u.log";
    std::vector<std::string> command = Installation->Command(Stub);
    // The '/log=' form names the log; the unknown /bogus makes the command line refused.
    command.insert(command.end(), {"/quiet", "/log=" + log, "/bogus"});
    Program& stub = Start(command);
    // The run log is opened before the command line's error is acted on, so even this refused run
    // leaves a log naming /bogus.
    EXPECT_EQ(stub.WaitForExit(Wait), static_cast<DWORD>(ueBadCommandLine));
    Installation->ExpectUntouched();
    const std::string text = FileText(log);
    EXPECT_NE(text.find("/bogus"), std::string::npos) << text;
    // The exit line holds the same code the process ended with.
    EXPECT_TRUE(LogHolds(text, "退出代码: 1639")) << text;
}

TEST_F(UninstallScenario, AnsweringNoChangesNothing)
{
    Installation->Install();
    Program& stub = Start(Installation->Command(Stub));
    // Nothing is undone after No, and the stub's copy is removed all the same.
    Answer("IDNO");
    EXPECT_EQ(stub.WaitForExit(Wait), static_cast<DWORD>(ueDeclined)) << "the stub ends with the uninstaller's code";
    Installation->ExpectUntouched();
    EXPECT_EQ(TempFilesLeft(), std::vector<std::string>{});
}

TEST_F(UninstallScenario, UninstallerExitCodeSaysWhetherEverythingWent)
{
    Installation->Install();
    // Share mode 0: while this handle is open the file cannot be deleted, so one step fails.
    HANDLE busy = CreateFileA((Installation->AppDir + "\\lexmeter.exe").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    // Started directly, without the stub, to see the uninstaller's own exit code.
    Program& partly = Start({Installation->Uninstaller, Installation->Log});
    Answer("IDYES");
    Answer("IDYES");
    // The handle is closed only after the last box, so the file is still held while the run tries
    // to delete it.
    Answer("IDOK");
    CloseHandle(busy);
    EXPECT_EQ(partly.WaitForExit(Wait), static_cast<DWORD>(ueFailed)) << "some elements stayed";
}

TEST_F(UninstallScenario, RunCutShortCanBeStartedAgain)
{
    Installation->Install();
    Program& uninstaller = Start({Installation->Uninstaller, Installation->Log});
    Answer("IDYES");
    // The shared-file question comes in the middle of the run: end the
    // uninstaller there, as a crash or a power cut would.
    WaitForMessageBox(uninstaller.Id(), Wait);
    // Killed, not answered: the log stays as it was when the box appeared.
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, uninstaller.Id());
    TerminateProcess(process, 9);
    CloseHandle(process);
    uninstaller.WaitForExit(Wait);

    TUndoChanges left;
    LoadUndoLogFromFile(left, Installation->Log, UndoTextsUninstaller);
    // Nine records were logged; the three after the shared file's record were undone first and are
    // gone from the log.
    ASSERT_EQ(left.Count(), 6u) << "the log holds what was not yet undone";
    EXPECT_EQ(left.Records().back().RecordString(0), Installation->SharedDll);
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, UninstallKey)) << "what was undone is gone";

    // The same registered command then finishes the job from what the log still holds.
    Program& stub = Start(Installation->Command(Stub));
    Answer("IDYES");
    MessageBoxInfo shared = Answer("IDYES");
    EXPECT_EQ(shared.caption, "清除共享的文件吗?") << "the shared count was taken down once";
    Answer("IDOK");
    EXPECT_EQ(stub.WaitForExit(Wait), 0u);
    Installation->ExpectRemoved();
}

std::string LogText(const TUndoChanges& log)
{
    // The log's bytes as a string, so that WriteFileText can put them where a cut-short save would
    // leave them.
    const std::vector<uint8_t> bytes = EncodeUndoLog(log);
    return std::string(bytes.begin(), bytes.end());
}

// The 95 family saves the log in three moves: the old one aside, the new one
// (written whole beside it) in, the old one deleted. Ended between them, the
// uninstall takes the log from where it lies and leaves nothing behind.
TEST_F(UninstallScenario, LogSaveCutShortIsTakenFromWhereItLies)
{
    // LogThere: the new log has already moved in. ReplacementWhole: the new log beside it is
    // complete. AsideOlder: the aside file holds the older log rather than the whole one.
    const struct {
        const char* Name;
        bool LogThere;
        bool ReplacementWhole;
        bool AsideOlder;
    } cases[] = {
        // The older log aside lacks the entry's record: the entry goes only
        // when the whole new log is taken.
        {"ended before the new log moved in", false, true, true},
        {"the new log not whole", false, false, false},
        {"ended before the old log was deleted", true, false, true},
    };
    // In each case exactly one file holds the whole log: the replacement in the first, the aside
    // file in the second, the log itself in the third.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Installation->Install();
        const std::string& log = Installation->Log;
        TUndoChanges older = Installation->Changes;
        // The older log lacks the uninstall key's record, so a run taken from it would leave
        // UninstallKey and fail the check below.
        older.Remove(older.Count() - 1);
        const std::string whole = LogText(Installation->Changes);
        // The log Install saved is removed, and the cut-short state is built in its place.
        ASSERT_TRUE(DeleteFileA(log.c_str()));
        WriteFileText(AsideFileName(log), c.AsideOlder ? LogText(older) : whole);
        if (c.LogThere)
            WriteFileText(log, whole);
        else
            WriteFileText(ReplacementFileName(log), c.ReplacementWhole ? whole : whole.substr(0, whole.size() - 1));
        std::vector<std::string> command = Installation->Command(Stub);
        command.push_back("/quiet");
        EXPECT_EQ(Start(command).WaitForExit(Wait), 0u);
        EXPECT_FALSE(FileThere(Installation->AppDir)) << "nothing stays in the folder";
        EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, UninstallKey));
    }
}

TEST_F(UninstallScenario, LogThatCannotBeRewrittenDoesNotStopTheRun)
{
    Installation->Install();
    // Held open for reading only: it can be read, but neither replaced nor
    // deleted.
    HANDLE held =
        CreateFileA(Installation->Log.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    Program& uninstaller = Start({Installation->Uninstaller, Installation->Log});
    Answer("IDYES");
    Answer("IDYES");
    MessageBoxInfo outcome = Answer("IDOK");
    // The handle is closed only after the uninstaller ended, so the log could be neither replaced
    // nor deleted at any point of the run.
    uninstaller.WaitForExit(Wait);
    CloseHandle(held);
    EXPECT_EQ(outcome.text, AppName +
                                " 反安装完成.\r\n\r\n一些元素不能被清除. 这些可以手动清除.\r\n\r\n反安装日志文件 \"" +
                                Installation->Log + "\" 不能被更新.");
    // A run started again from the stale log would take the count down a
    // second time: it stays, and so does the file.
    EXPECT_TRUE(FileThere(Installation->SharedDll));
    // The count stays 1, the value Install wrote.
    EXPECT_EQ(ReadRegValue(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, Installation->SharedDll).Data,
              (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_FALSE(FileThere(Installation->AppDir + "\\Data")) << "the run went on to its end";
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, TestKey));
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, UninstallKey));
}

TEST_F(UninstallScenario, FileInUseLeavesThePartlyRemovedReport)
{
    Installation->Install();
    HANDLE busy = CreateFileA((Installation->AppDir + "\\lexmeter.exe").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    Program& stub = Start(Installation->Command(Stub));
    Answer("IDYES");
    Answer("IDYES");
    MessageBoxInfo outcome = Answer("IDOK");
    CloseHandle(busy);
    EXPECT_EQ(outcome.text, AppName + " 反安装完成.\r\n\r\n一些元素不能被清除. 这些可以手动清除.");
    EXPECT_EQ(stub.WaitForExit(Wait), static_cast<DWORD>(ueFailed)) << "the stub ends with the uninstaller's code";
    EXPECT_FALSE(FileThere(Installation->Log)) << "a finished run does not write the log back";
    EXPECT_TRUE(FileThere(Installation->AppDir + "\\lexmeter.exe"));
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, UninstallKey));
}

// What a message box without a caption of its own shows: user32's string 2.
std::string SystemErrorCaption()
{
    char caption[64] = {};
    // A caption longer than 63 characters would be cut by the buffer.
    LoadStringA(GetModuleHandleA("user32.dll"), 2, caption, sizeof caption);
    return caption;
}

TEST_F(UninstallScenario, MissingAndDamagedLogsChangeNothing)
{
    Installation->Install();
    // A log path in a folder that does not exist.
    const std::string missing = Root->Path + "\\missing\\UNINST1.000";
    Program& first = Start({Installation->Uninstaller, missing});
    MessageBoxInfo box = Answer("IDOK");
    // No log was read, so the caption carries no app name.
    EXPECT_EQ(box.caption, "反安装");
    EXPECT_EQ(box.text, "文件 \"" + missing + "\" 不存在. 不能反安装.");
    EXPECT_EQ(first.WaitForExit(Wait), static_cast<DWORD>(ueFailed));

    std::string damaged = FileText(Installation->Log);
    // Changing the fourth byte makes the load fail, so the damaged-log text is shown.
    damaged[3] = '8';
    WriteFileText(Installation->Log, damaged);
    Program& second = Start(Installation->Command(Stub));
    box = Answer("IDOK");
    EXPECT_EQ(box.text, "\"" + Installation->Log + "\" 文件破损了. 不能反安装.");
    EXPECT_EQ(box.caption, SystemErrorCaption()) << "the system's own caption";
    EXPECT_EQ(second.WaitForExit(Wait), static_cast<DWORD>(ueFailed)) << "the stub ends with the uninstaller's code";
    EXPECT_TRUE(FileThere(Installation->AppDir + "\\Data\\Kestrum.dat"));
    EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, UninstallKey));
}

TEST_F(UninstallScenario, SecondUninstallerOfTheSameLogStepsAside)
{
    Installation->Install();
    Program& first = Start({Installation->Uninstaller, Installation->Log});
    MessageBoxInfo confirm = WaitForMessageBox(first.Id(), Wait);
    // The same log named in upper case is expected to count as the same, so the second run finds
    // the first one's lock.
    std::string otherCase = UpperCaseAscii(Installation->Log);
    Program& second = Start({Installation->Uninstaller, otherCase});
    EXPECT_EQ(second.WaitForExit(Wait), static_cast<DWORD>(ueAlreadyRunning));
    // No is pressed only after the second has exited, so the first held the lock throughout.
    PressMessageBoxButton(confirm, "IDNO", Wait);
    EXPECT_EQ(first.WaitForExit(Wait), static_cast<DWORD>(ueDeclined)) << "No is not a success";
    Installation->ExpectUntouched();
}

TEST_F(UninstallScenario, WindowWithTheMarkerTitleDoesNotStopTheUninstall)
{
    Installation->Install();
    // The test's own window takes the title the uninstaller's marker uses; the uninstaller is
    // still expected to go on and ask.
    HWND fake = CreateWindowExA(0, "STATIC", MarkerTitle(Installation->Log).c_str(), 0, 0, 0, 0, 0, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(fake, nullptr);
    Program& uninstaller = Start({Installation->Uninstaller, Installation->Log});
    MessageBoxInfo confirm = WaitForMessageBox(uninstaller.Id(), Wait);
    EXPECT_EQ(confirm.caption, AppName + " 反安装");
    PressMessageBoxButton(confirm, "IDNO", Wait);
    EXPECT_EQ(uninstaller.WaitForExit(Wait), static_cast<DWORD>(ueDeclined));
    DestroyWindow(fake);
}

TEST_F(UninstallScenario, UninstallersStartedTogetherRunTheLogOnce)
{
    Installation->Install();
    Program& first = Start({Installation->Uninstaller, Installation->Log});
    Program& second = Start({Installation->Uninstaller, Installation->Log});
    // Whichever took the lock asks; which one depends on timing, so it is found from the box's
    // window.
    MessageBoxInfo confirm = WaitForMessageBox(0, Wait);
    DWORD askingId = 0;
    GetWindowThreadProcessId(confirm.window, &askingId);
    Program& asking = askingId == first.Id() ? first : second;
    Program& other = askingId == first.Id() ? second : first;
    EXPECT_EQ(other.WaitForExit(Wait), static_cast<DWORD>(ueAlreadyRunning));
    PressMessageBoxButton(confirm, "IDNO", Wait);
    EXPECT_EQ(asking.WaitForExit(Wait), static_cast<DWORD>(ueDeclined));
    Installation->ExpectUntouched();
}

TEST_F(UninstallScenario, StubRefusesWrongCommandLinesAndMissingUninstallers)
{
    Installation->Install();
    // Without the log, with /X, and with a word that is not a switch after the log: each ends with
    // the bad-command-line code.
    EXPECT_EQ(Start({Stub, "/U", Installation->Uninstaller}).WaitForExit(Wait), StubBadCommandLineExitCode);
    EXPECT_EQ(Start({Stub, "/X", Installation->Uninstaller, Installation->Log}).WaitForExit(Wait),
              StubBadCommandLineExitCode);
    EXPECT_EQ(Start({Stub, "/U", Installation->Uninstaller, Installation->Log, "quiet"}).WaitForExit(Wait),
              StubBadCommandLineExitCode);
    // An uninstaller path that does not exist.
    Program& missing = Start({Stub, "/u", Root->Path + "\\UNINST0.999", Installation->Log});
    MessageBoxInfo box = Answer("IDOK");
    EXPECT_EQ(box.text, UninstallerMissingText);
    EXPECT_EQ(missing.WaitForExit(Wait), StubFailedExitCode);
    Installation->ExpectUntouched();
    EXPECT_EQ(TempFilesLeft(), std::vector<std::string>{});
}

std::string UntrustedText(const std::string& path)
{
    std::string text = UntrustedFileFormat;
    // Fills the first %s of the format with the path.
    return text.replace(text.find("%s"), 2, path);
}

// Which file of the installation is opened to others, and which file the
// refusal then names.
enum class TOpened { Log, Uninstaller, AppDir };

// Runs IsRefusedWithNothingChanged once for each TOpened value listed below.
class UntrustedFileScenario : public UninstallScenario, public testing::WithParamInterface<TOpened> {};

// Run with the administrators' rights (as everything is under Wine), a file
// that others could have changed is used for nothing: the uninstaller
// program by the stub, which would run it, the log by the uninstaller.
TEST_P(UntrustedFileScenario, IsRefusedWithNothingChanged)
{
    Installation->Install();
    const std::string logBytes = FileText(Installation->Log);
    Program& stub = Start(Installation->Command(Stub));
    // Before anything is opened, the same command reaches the confirmation, so the files start out
    // trusted; No leaves everything as it was.
    MessageBoxInfo trusted = Answer("IDNO");
    EXPECT_EQ(trusted.text, "你确实想完全清除 " + AppName + " 和它的所有部件吗?") << "trusted before";
    EXPECT_EQ(stub.WaitForExit(Wait), static_cast<DWORD>(ueDeclined));

    const TOpened opened = GetParam();
    // Opens the chosen file or folder to changes by everyone.
    ASSERT_TRUE(OpenToEveryone(opened == TOpened::Log           ? Installation->Log
                               : opened == TOpened::Uninstaller ? Installation->Uninstaller
                                                                : Installation->AppDir));
    Program& refused = Start(Installation->Command(Stub));
    MessageBoxInfo box = Answer("IDOK");
    // An opened uninstaller or AppDir is refused by the stub, which shows the system caption. An
    // opened log reaches the uninstaller, which refuses with its own caption. Both end with
    // StubFailedExitCode, which equals ueFailed.
    const bool byTheStub = opened != TOpened::Log;
    EXPECT_EQ(box.text, UntrustedText(byTheStub ? Installation->Uninstaller : Installation->Log));
    EXPECT_EQ(box.caption, byTheStub ? SystemErrorCaption() : "反安装");
    EXPECT_EQ(refused.WaitForExit(Wait), StubFailedExitCode);
    Installation->ExpectUntouched();
    // Not even rewritten.
    EXPECT_EQ(FileText(Installation->Log), logBytes);
    EXPECT_EQ(TempFilesLeft(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(OpenedToEveryone, UntrustedFileScenario,
                         testing::Values(TOpened::Log, TOpened::Uninstaller, TOpened::AppDir));

TEST_F(UninstallScenario, UninstallerThatCannotStartLeavesNoCopy)
{
    Installation->Install();
    // A file of text, which the system cannot start.
    std::string notAProgram = Root->File("UNINST0.001", "not a program");
    Program& stub = Start({Stub, "/U", notAProgram, Installation->Log});
    MessageBoxInfo box = Answer("IDOK");
    EXPECT_EQ(box.text.find(std::string(CreateProcessFailedText) + ".\r\n\r\nError "), 0u) << box.text;
    EXPECT_EQ(stub.WaitForExit(Wait), StubFailedExitCode);
    // The copy made before the start failed is removed too.
    EXPECT_EQ(TempFilesLeft(), std::vector<std::string>{});
}

} // namespace
