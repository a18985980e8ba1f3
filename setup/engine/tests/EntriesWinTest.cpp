// The icons, INI, registry and uninstall-entry phases on the real registry,
// INI files, links and Program Manager of Wine, each phase's log checked
// record by record.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <map>

#include "BoxWatchWin.h"
#include "CmnFunc2Win.h"
#include "EngineRollBackWin.h"
#include "EnvironmentSettingWin.h"
#include "FaultPlanSettingWin.h"
#include "InstallDirsWin.h"
#include "InstallPhasesWin.h"
#include "PathParts.h"
#include "RegistryKeysWin.h"
#include "ScratchFolderWin.h"
#include "SelfRunWin.h"
#include "SetupState.h"
#include "ShellLinkWin.h"
#include "SilentAbort.h"
#include "WizardResults.h"

// Registry values compare by type and bytes, also inside containers.
bool operator==(const TRegValue& a, const TRegValue& b)
{
    // Comparing type and bytes lets EXPECT_EQ compare whole RegTree maps, whose mapped values are
    // TRegValue.
    return a.Type == b.Type && a.Data == b.Data;
}

// Gives gtest a printable form for failed comparisons; only the type and the byte count are shown,
// not the data.
std::ostream& operator<<(std::ostream& out, const TRegValue& value)
{
    return out << "type " << value.Type << ", " << value.Data.size() << " bytes";
}

namespace {

// An install context whose cancel check does nothing. It counts gauge units in Gauge and keeps the
// undo log in Log, where tests read it back.
class TTestContext : public TInstallContext {
public:
    TUndoChanges& UndoLog() override { return Log; }
    void CheckCancel() override {}
    void AdvanceGauge(uint64_t units) override { Gauge += units; }
    std::string UninstallFileName(char which) const override
    {
        // With Pattern set to the app folder, 'which' '0' gives "<app>\UNINST0.000", which is the
        // file named in the expected uninstall command. An empty Pattern gives an empty name.
        return Pattern.empty() ? "" : Pattern + "\\UNINST" + which + ".000";
    }
    // Registered set to true stops the uninstall icon from being made (see
    // ExistingLinkGoesAsideFirst...).
    bool UninstallRegistered() const override { return Registered; }
    void FileHandled(std::size_t) override {}

    TUndoChanges Log;
    uint64_t Gauge = 0;
    bool Registered = false;
    std::string Pattern;
};

// The plan the run makes from the setup state and the wizard's results.
TInstallPlan Plan()
{
    // Reads the global state when called, so a test must fill SetupState and WizardResults before
    // it calls Plan.
    return MakeInstallPlan(SetupState(), WizardResults());
}

// The predefined HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE values, which the undo log stores as the
// root of a registry record; RegistryRootsAreTheLogsValues checks this mapping.
constexpr uint32_t Hkcu = 0x80000001;
constexpr uint32_t Hklm = 0x80000002;

// A comparable, printable view of one undo record, so a whole log can be matched against a list in
// one EXPECT_EQ.
struct TLogged {
    uint8_t Kind;
    std::vector<std::string> Strings;
    uint32_t Extra;
    bool operator==(const TLogged& other) const
    {
        return Kind == other.Kind && Strings == other.Strings && Extra == other.Extra;
    }
};

std::ostream& operator<<(std::ostream& out, const TLogged& record)
{
    out << "{" << int(record.Kind);
    for (const std::string& text : record.Strings)
        out << ", \"" << text << "\"";
    return out << ", " << std::hex << record.Extra << std::dec << "}";
}

// The records of the log's kinds with their strings; records only a
// rollback reads are shown by their kind alone.
std::vector<TLogged> Logged(const TUndoChanges& log)
{
    std::vector<TLogged> records;
    for (const TUndoRecord& record : log.Records()) {
        // Extra is zeroed for kinds above LastUndoKind, so the expected lists write those records
        // as {kind, {}, 0}.
        TLogged logged{record.Kind, {}, record.Kind <= LastUndoKind ? record.Extra : 0};
        for (std::size_t i = 0; i < UndoKindStringCount(record.Kind); ++i)
            logged.Strings.push_back(record.RecordString(i));
        records.push_back(logged);
    }
    return records;
}

std::string TestKey()
{
    // The process id keeps test processes running side by side from sharing one key.
    return "Software\\LexEntriesTest" + std::to_string(GetCurrentProcessId());
}

std::string LinkTarget(const std::string& link)
{
    // Any failure along the way (creating the object, loading the file, reading the path) leaves
    // the result empty, so a missing or unreadable link never equals an expected path. COM must
    // already be started, which SetUpTestSuite does.
    IShellLinkA* shellLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&shellLink))))
        return "";
    IPersistFile* file = nullptr;
    char target[MAX_PATH] = "";
    if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        wchar_t wide[MAX_PATH] = L"";
        MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
        if (SUCCEEDED(file->Load(wide, STGM_READ)))
            shellLink->GetPath(target, MAX_PATH, nullptr, 0);
        file->Release();
    }
    shellLink->Release();
    return target;
}

std::string RegText(HKEY root, const std::string& subkey, const std::string& name)
{
    const TRegValue value = ReadRegValue(root, subkey, name);
    // A value that is not a string, or has no bytes, shows as its type in angle brackets. A
    // missing value therefore reads "<0>", as the reused-key test expects.
    if (value.Type != REG_SZ || value.Data.empty())
        return "<" + std::to_string(value.Type) + ">";
    // Drops the last byte, the terminating NUL that a REG_SZ value stores.
    return std::string(value.Data.begin(), value.Data.end() - 1);
}

DWORD RegNumber(HKEY root, const std::string& subkey, const std::string& name)
{
    const TRegValue value = ReadRegValue(root, subkey, name);
    if (value.Type != REG_DWORD || value.Data.size() != 4)
        return 0xDEADBEEF;
    // Assembles the four bytes little-endian: the stored bytes 04 03 02 01 give 0x01020304.
    return value.Data[0] | value.Data[1] << 8 | value.Data[2] << 16 | DWORD{value.Data[3]} << 24;
}

// Every key and value below `subkey`, by path; a key shows as its path
// with a trailing backslash.
std::map<std::string, TRegValue> RegTree(HKEY root, const std::string& subkey)
{
    // Walks the key recursively. A key that cannot be opened gives an empty map, so comparing
    // snapshots also shows whether the key exists at all.
    std::map<std::string, TRegValue> tree;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return tree;
    // A key is marked by its path with a trailing backslash and an empty value, so a key left
    // empty still counts in the comparison.
    tree[subkey + "\\"] = TRegValue{};
    char name[512];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        tree[subkey + "\\" + name] = ReadRegValue(root, subkey, name);
    }
    // Each subkey's tree is read with its own handle while this key stays open; the paths are
    // distinct, so insert never drops an entry.
    for (DWORD i = 0; RegEnumKeyA(key, i, name, sizeof name) == ERROR_SUCCESS; ++i)
        for (auto& entry : RegTree(root, subkey + "\\" + name))
            tree.insert(entry);
    RegCloseKey(key);
    return tree;
}

// A fresh setup state and registry key for each test.
class EntriesTest : public testing::Test {
protected:
    // The static local starts one COM session for the whole suite and keeps it until the process
    // ends; link creation and LinkTarget need it.
    static void SetUpTestSuite() { static TComSession com; }

    // Resets both globals and points WinDir and AppDir at fresh scratch folders. It also deletes
    // whatever an earlier run left under the test key.
    void SetUp() override
    {
        SetupState() = TSetupState();
        WizardResults() = TWizardResults();
        State().WinDir = Scratch.Dir("win");
        WizardResults().AppDir = Scratch.Dir("app");
        DeleteRegKeyTree(HKEY_CURRENT_USER, TestKey());
    }
    void TearDown() override { DeleteRegKeyTree(HKEY_CURRENT_USER, TestKey()); }

    static TSetupState& State() { return SetupState(); }

    // Made anew for each test, so no test sees another's files.
    TScratchFolder Scratch{"entries"};
    TTestContext Context;
};

// --- registry keys -----------------------------------------------------------

TEST_F(EntriesTest, CreateKeyLoggedLogsEachKeyItMakesParentFirst)
{
    HKEY existing = nullptr;
    // The test key exists beforehand, so CreateKeyLogged logs only the two levels it makes itself.
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, TestKey().c_str(), &existing), ERROR_SUCCESS);
    RegCloseKey(existing);

    HKEY key = nullptr;
    ASSERT_EQ(CreateKeyLogged(HKEY_CURRENT_USER, TestKey() + "\\A\\B", Context.Log, key), ERROR_SUCCESS);
    // The key is open for writing.
    const DWORD one = 1;
    // Writing a value shows that the returned handle is open for writing.
    EXPECT_EQ(RegSetValueExA(key, "v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(Logged(Context.Log), (std::vector<TLogged>{{ukRegRemoveKeyIfEmpty, {TestKey() + "\\A"}, Hkcu},
                                                         {ukRegRemoveKeyIfEmpty, {TestKey() + "\\A\\B"}, Hkcu}}));

    // Opened again: nothing new is made, nothing more logged.
    ASSERT_EQ(CreateKeyLogged(HKEY_CURRENT_USER, TestKey() + "\\A\\B", Context.Log, key), ERROR_SUCCESS);
    RegCloseKey(key);
    // Still 2 records, and the value written earlier is still there.
    EXPECT_EQ(Context.Log.Count(), 2u);
    EXPECT_EQ(RegNumber(HKEY_CURRENT_USER, TestKey() + "\\A\\B", "v"), 1u);
}

TEST_F(EntriesTest, RegistryRootsAreTheLogsValues)
{
    EXPECT_EQ(RegistryRootValue(HKEY_LOCAL_MACHINE), Hklm);
    EXPECT_EQ(RegistryRootKey(Hkcu), HKEY_CURRENT_USER);
}

// --- uninstall entry ------------------------------------------------------------

class UninstallEntryTest : public EntriesTest {
protected:
    // TotalFileBytes of 10 * 1024 + 1 = 10241 gives an EstimatedSize of 11, so the size in
    // kilobytes is rounded up. FileLocations must have as many entries as Files.
    void SetUp() override
    {
        EntriesTest::SetUp();
        // The process id keeps the Uninstall entries of separate runs apart.
        Title = "LexEntriesTest " + std::to_string(GetCurrentProcessId());
        State().Header.Title = "Lexigage V1.02";
        State().Header.TitleWithVersion = Title + " 1.02版";
        State().TotalFileBytes = 10 * 1024 + 1;
        TFileRecord readme;
        readme.DestName = "{app}\\Readme.txt";
        TFileRecord program;
        program.DestName = "{app}\\lexmeter.exe";
        State().Files = {readme, program};
        State().FileLocations.resize(State().Files.size());
        // Puts UNINST0.000 and UNINST1.000 in the app folder, as the expected command line
        // requires.
        Context.Pattern = WizardResults().AppDir;
        DeleteEntries();
    }
    void TearDown() override
    {
        DeleteEntries();
        EntriesTest::TearDown();
    }

    std::string Path(int n) const
    {
        // The entry's key is TitleWithVersion, then "_is", then the entry number, under the
        // machine's Uninstall key.
        return std::string("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + Title + " 1.02版_is" +
               std::to_string(n);
    }
    void DeleteEntries() const
    {
        for (int n = 1; n <= 3; ++n)
            DeleteRegKeyTree(HKEY_LOCAL_MACHINE, Path(n));
    }
    // Writes a Mark value of "old", so a test can tell an entry that was there before from one
    // setup wrote.
    void MakeEntry(int n) const { WriteRegValue(HKEY_LOCAL_MACHINE, Path(n), "Mark", REG_SZ, TextBytes("old")); }

    std::string Title;
};

TEST_F(UninstallEntryTest, WritesTheEntryAndLogsItRightAfterMakingIt)
{
    // RegisterUninstall returns true once the entry is written.
    ASSERT_TRUE(RegisterUninstall(Plan().UninstallEntry, Context));
    const std::string key = Path(1);
    const std::string app = WizardResults().AppDir;
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, key, "DisplayName"), Title + " 1.02版");
    // Both paths are quoted, with /U before the log file names; the quiet form only appends "
    // /quiet".
    const std::string command =
        "\"" + State().WinDir + "\\REMOVE32.EXE\" /U \"" + app + "\\UNINST0.000\" \"" + app + "\\UNINST1.000\"";
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, key, "UninstallString"), command);
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, key, "QuietUninstallString"), command + " /quiet");
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, key, "DisplayIcon"), app + "\\lexmeter.exe");
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, key, "DisplayVersion"), "1.02");
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, key, "Publisher"), "Zelkor科技");
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, key, "InstallLocation"), app);
    EXPECT_EQ(RegNumber(HKEY_LOCAL_MACHINE, key, "EstimatedSize"), 11u);
    EXPECT_EQ(RegNumber(HKEY_LOCAL_MACHINE, key, "NoModify"), 1u);
    EXPECT_EQ(RegNumber(HKEY_LOCAL_MACHINE, key, "NoRepair"), 1u);
    // The Uninstall key itself exists on every system with the new shell.
    EXPECT_EQ(Logged(Context.Log), (std::vector<TLogged>{{ukRegRemoveKeyTree, {key}, Hklm}}));
}

TEST_F(UninstallEntryTest, WithoutProgramTheIconIsTheUninstallers)
{
    // Removes lexmeter.exe and leaves only Readme.txt, so the icon falls back to REMOVE32.EXE in
    // WinDir.
    State().Files.pop_back();
    ASSERT_TRUE(RegisterUninstall(Plan().UninstallEntry, Context));
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, Path(1), "DisplayIcon"), State().WinDir + "\\REMOVE32.EXE");
}

TEST_F(UninstallEntryTest, AnotherInstallationGetsTheNextNumber)
{
    // Numbers 1 and 2 are taken, so the new entry gets 3 and both old entries stay untouched.
    MakeEntry(1);
    MakeEntry(2);
    ASSERT_TRUE(RegisterUninstall(Plan().UninstallEntry, Context));
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, Path(1), "Mark"), "old");
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, Path(2), "Mark"), "old");
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, Path(3), "DisplayName"), Title + " 1.02版");
    EXPECT_EQ(Logged(Context.Log), (std::vector<TLogged>{{ukRegRemoveKeyTree, {Path(3)}, Hklm}}));
}

TEST_F(UninstallEntryTest, ReusedKeyReplacesEarlierEntriesKeepingThemForARollback)
{
    State().Header.Options = ioReuseUninstallKey;
    MakeEntry(1);
    MakeEntry(2);
    ASSERT_TRUE(RegisterUninstall(Plan().UninstallEntry, Context));
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, Path(1), "Mark"), "<0>");
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, Path(1), "DisplayName"), Title + " 1.02版");
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, Path(2)));
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, Path(3)));
    // With ioReuseUninstallKey, entry 1 is rewritten in place (its Mark is gone, hence "<0>") and
    // entry 2 is removed. Each replaced entry gets a restore record before the new entry's removal
    // record.
    EXPECT_EQ(Logged(Context.Log),
              (std::vector<TLogged>{
                  {ukRestoreRegKeyTree, {}, 0}, {ukRestoreRegKeyTree, {}, 0}, {ukRegRemoveKeyTree, {Path(1)}, Hklm}}));
}

// --- registry entries ---------------------------------------------------------

TRegRecord RegEntry(const std::string& subkey, const std::string& name, TRegValueType type, uint8_t flags,
                    const std::string& data = "", uint32_t dword = 0)
{
    // Every entry made here is rooted in HKEY_CURRENT_USER.
    TRegRecord record;
    record.RootKey = Hkcu;
    record.SubKey = subkey;
    record.ValueName = name;
    record.ValueType = type;
    record.Flags = flags;
    record.ValueData = data;
    record.ValueDword = dword;
    return record;
}

TEST_F(EntriesTest, RegistryEntriesWriteEachTypeAndLogByTheirFlags)
{
    const std::string k = TestKey();
    WriteRegValue(HKEY_CURRENT_USER, k + "\\Old", "Kept", REG_SZ, TextBytes("user's"));
    // One entry for each value type and each uninstall flag. The Old\Kept value already exists, so
    // rfKeepExistingValue must leave the user's text in place.
    State().RegEntries = {
        RegEntry(k + "\\New", "Path", rtString, rfRemoveValueAtUninstall, "{app}\\x"),
        RegEntry(k + "\\New", "Expand", rtExpandString, 0, "%WINDIR%"),
        RegEntry(k + "\\New", "Count", rtDword, rfRemoveKeyAtUninstall, "", 0x01020304),
        RegEntry(k + "\\New", "Bytes", rtBinary, rfBlankDefaultAtUninstall, std::string("\x00\xFF\x10", 3)),
        RegEntry(k + "\\Old", "Kept", rtString, rfKeepExistingValue | rfRemoveValueAtUninstall, "setup's"),
        RegEntry(k + "\\Empty", "", rtNone, rfRemoveValueAtUninstall),
    };
    WriteRegEntries(Plan().RegEntries, Context);

    const std::string app = WizardResults().AppDir;
    EXPECT_EQ(RegText(HKEY_CURRENT_USER, k + "\\New", "Path"), app + "\\x");
    const TRegValue expand = ReadRegValue(HKEY_CURRENT_USER, k + "\\New", "Expand");
    EXPECT_EQ(expand.Type, DWORD{REG_EXPAND_SZ});
    EXPECT_EQ(expand.Data, TextBytes("%WINDIR%"));
    EXPECT_EQ(RegNumber(HKEY_CURRENT_USER, k + "\\New", "Count"), 0x01020304u);
    const TRegValue bytes = ReadRegValue(HKEY_CURRENT_USER, k + "\\New", "Bytes");
    EXPECT_EQ(bytes.Type, DWORD{REG_BINARY});
    EXPECT_EQ(bytes.Data, (std::vector<uint8_t>{0x00, 0xFF, 0x10}));
    EXPECT_EQ(RegText(HKEY_CURRENT_USER, k + "\\Old", "Kept"), "user's");
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, k + "\\Empty"));
    // Registry entries move the gauge by 1000 in total, whatever their number: six entries here
    // and one in the error test both give 1000.
    EXPECT_EQ(Context.Gauge, 1000u);

    // Each key right after it is made, what a value replaces before it is
    // written, and the entry's own record last.
    const TLogged restoreValue{ukRestoreRegValue, {}, 0};
    const TLogged restoreTree{ukRestoreRegKeyTree, {}, 0};
    // A single entry such as Count logs a key-tree restore, a value restore, and then its own
    // removal of the key tree. Empty appears twice: once when the key is made and once as the
    // entry's own record, since it has no value to remove.
    EXPECT_EQ(Logged(Context.Log), (std::vector<TLogged>{{ukRegRemoveKeyIfEmpty, {k + "\\New"}, Hkcu},
                                                         restoreValue,
                                                         {ukRegRemoveValue, {k + "\\New", "Path"}, Hkcu},
                                                         restoreValue,
                                                         restoreTree,
                                                         restoreValue,
                                                         {ukRegRemoveKeyTree, {k + "\\New"}, Hkcu},
                                                         restoreValue,
                                                         restoreValue,
                                                         {ukRegBlankDefault, {k + "\\New"}, Hkcu},
                                                         restoreValue,
                                                         {ukRegRemoveValue, {k + "\\Old", "Kept"}, Hkcu},
                                                         {ukRegRemoveKeyIfEmpty, {k + "\\Empty"}, Hkcu},
                                                         {ukRegRemoveKeyIfEmpty, {k + "\\Empty"}, Hkcu}}));
}

TEST_F(EntriesTest, RegistryErrorAsksAndIgnoreLeavesNoRecordOfTheEntry)
{
    // No system has this root key.
    TRegRecord record = RegEntry(TestKey(), "v", rtString, rfRemoveValueAtUninstall, "x");
    // The root value matches no predefined key, so making the key fails and the error box comes
    // up.
    record.RootKey = 0x80000099;
    State().RegEntries = {record};
    // ShowAndAnswer runs the lambda, answers the box it raises with the given button, and fills
    // seen with the box's text.
    TBoxSeen seen;
    ShowAndAnswer(
        [&] {
            WriteRegEntries(Plan().RegEntries, Context);
            return 0;
        },
        IDIGNORE, seen);
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.Text,
              "注册错误 " + TestKey() + ".\r\n\r\n单击“重试”再次尝试，“忽略”跳过这个文件，或者单击“终止”取消安装。");
    // After Ignore nothing is logged for the entry, and the gauge still advances the full 1000.
    EXPECT_TRUE(Context.Log.Empty());
    EXPECT_EQ(Context.Gauge, 1000u);
}

// --- INI entries ----------------------------------------------------------------

TIniRecord IniEntry(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value, uint8_t flags)
{
    return TIniRecord{file, section, key, value, flags};
}

std::string IniValue(const std::string& file, const std::string& section, const std::string& key)
{
    char buffer[256] = "";
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "<none>", buffer, sizeof buffer, file.c_str());
    return buffer;
}

TEST_F(EntriesTest, IniEntriesAreWrittenAndLoggedByTheirFlags)
{
    // The file does not exist yet, so the log starts with its removal for a rollback.
    const std::string file = Scratch.Path + "\\lex.ini";
    State().IniEntries = {IniEntry(file, "Paths", "App", "{app}", ifRemoveKeyAtUninstall),
                          IniEntry(file, "Paths", "Win", "{win}", ifRemoveSectionAtUninstall),
                          IniEntry(file, "Other", "K", "v", 0)};
    WriteIniEntries(Plan().IniEntries, Context);
    EXPECT_EQ(IniValue(file, "Paths", "App"), WizardResults().AppDir);
    EXPECT_EQ(IniValue(file, "Paths", "Win"), State().WinDir);
    EXPECT_EQ(IniValue(file, "Other", "K"), "v");
    // Key App logs a value restore and a key removal; Win logs a section restore and a section
    // removal; Other, with no flags, logs only a value restore.
    EXPECT_EQ(Context.Gauge, 1000u);
    // The file is new: a rollback takes it away after its entries.
    EXPECT_EQ(Logged(Context.Log), (std::vector<TLogged>{{ukRollbackRemove, {}, 0},
                                                         {ukRestoreIniValue, {}, 0},
                                                         {ukIniRemoveKey, {file, "Paths", "App"}, 0},
                                                         {ukRestoreIniSection, {}, 0},
                                                         {ukIniRemoveSection, {file, "Paths"}, 0},
                                                         {ukRestoreIniValue, {}, 0}}));
}

TEST_F(EntriesTest, IgnoredIniEntryStillLogsItsRemovalAndAbortStops)
{
    // The folder "missing" does not exist, so writing the file fails.
    const std::string file = Scratch.Path + "\\missing\\lex.ini";
    State().IniEntries = {IniEntry(file, "S", "K", "v", ifRemoveKeyAtUninstall)};
    TBoxSeen seen;
    ShowAndAnswer(
        [&] {
            WriteIniEntries(Plan().IniEntries, Context);
            return 0;
        },
        IDIGNORE, seen);
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.Text, "创建初始化文件错误 " + file +
                             "\r\n\r\n单击“重试”再次尝试，“忽略”跳过这个文件，或者单击“终止”取消安装。 ");
    // With Ignore, the uninstall record of the entry is still logged after its rollback records.
    EXPECT_EQ(Logged(Context.Log),
              (std::vector<TLogged>{
                  {ukRollbackRemove, {}, 0}, {ukRestoreIniValue, {}, 0}, {ukIniRemoveKey, {file, "S", "K"}, 0}}));

    // A fresh context keeps the first run's log and gauge out of the Abort run.
    TTestContext aborted;
    bool stopped = false;
    ShowAndAnswer(
        [&] {
            try {
                WriteIniEntries(Plan().IniEntries, aborted);
            } catch (const ESilentAbort&) {
                stopped = true;
            }
            return 0;
        },
        IDABORT, seen);
    EXPECT_TRUE(stopped);
    // Abort leaves the process by throwing ESilentAbort after the two rollback records and before
    // any gauge step.
    EXPECT_EQ(aborted.Log.Count(), 2u) << "only what was there before, and the file that was not";
    EXPECT_EQ(aborted.Gauge, 0u);
}

// --- delete entries -------------------------------------------------------------

TEST_F(EntriesTest, DeleteEntriesAreLoggedForTheUninstallerOnly)
{
    // LogDeleteEntries only logs. The file stays, and the wildcard pattern is logged as written.
    const std::string file = Scratch.File("app\\data.txt");
    State().DeleteEntries = {TDeleteRecord{"{app}\\data.txt"}, TDeleteRecord{"{app}\\*.log"}};
    LogDeleteEntries(Plan().DeleteEntries, Context);
    EXPECT_TRUE(PathExists(file));
    const std::string app = WizardResults().AppDir;
    EXPECT_EQ(Logged(Context.Log), (std::vector<TLogged>{{ukRemoveFile, {app + "\\data.txt", ""}, ufUninstallOnly},
                                                         {ukRemoveFile, {app + "\\*.log", ""}, ufUninstallOnly}}));
}

// --- icons ----------------------------------------------------------------------

TIconRecord Icon(const std::string& name, const std::string& target)
{
    // The working folder is the app folder for every icon made here.
    TIconRecord icon;
    icon.IconName = name;
    icon.Target = target;
    icon.WorkingDir = "{app}";
    return icon;
}

class IconsTest : public EntriesTest {
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        // Sends the programs folder to scratch, so the two-level group lands at Group below it.
        State().PreferredShellFolders[ProgramsFolderIndex] = Scratch.Dir("programs");
        WizardResults().GroupName = "Kestrum\\Lexmeter";
        State().Header.Title = "LexTest";
        State().Icons = {Icon("{group}\\Lexigage", "{app}\\lexmeter.exe"),
                         Icon("{group}\\Readme", "{app}\\Readme.txt")};
        Context.Pattern = WizardResults().AppDir;
        Group = Scratch.Path + "\\programs\\Kestrum\\Lexmeter";
    }

    std::string Group;
};

TEST_F(IconsTest, NewShellMakesLinksInTheGroupFolderAndTheUninstallIcon)
{
    State().Header.Options = ioUninstall;
    const std::string app = WizardResults().AppDir;
    CreateIcons(Plan(), Context);
    EXPECT_EQ(LinkTarget(Group + "\\Lexigage.lnk"), app + "\\lexmeter.exe");
    EXPECT_EQ(LinkTarget(Group + "\\Readme.lnk"), app + "\\Readme.txt");
    EXPECT_EQ(LinkTarget(Group + "\\正在卸载 LexTest.lnk"), State().WinDir + "\\REMOVE32.EXE");
    // Icons move the gauge by 1000 per link made: three links give 3000.
    EXPECT_EQ(Context.Gauge, 3000u);
    // The group's folders are logged parent first, each with udNotify, and then each link with
    // ufNotify. The uninstall link is named from Header.Title.
    EXPECT_EQ(Logged(Context.Log),
              (std::vector<TLogged>{{ukRemoveDir, {Scratch.Path + "\\programs\\Kestrum"}, udNotify},
                                    {ukRemoveDir, {Group}, udNotify},
                                    {ukRemoveFile, {Group + "\\Lexigage.lnk", ""}, ufNotify},
                                    {ukRemoveFile, {Group + "\\Readme.lnk", ""}, ufNotify},
                                    {ukRemoveFile, {Group + "\\正在卸载 LexTest.lnk", ""}, ufNotify}}));
}

TEST_F(IconsTest, ExistingLinkGoesAsideFirstAndNoUninstallIconWhenRegistered)
{
    State().Header.Options = ioUninstall;
    Context.Registered = true;
    // Makes the group beforehand and clears the log, so only the icon phase's records remain.
    CreateDirs(Group, 0, Context);
    Context.Log.Clear();
    WriteFileText(Group + "\\Readme.lnk", "the user's link");
    CreateIcons(Plan(), Context);
    EXPECT_EQ(LinkTarget(Group + "\\Readme.lnk"), WizardResults().AppDir + "\\Readme.txt");
    EXPECT_FALSE(PathExists(Group + "\\正在卸载 LexTest.lnk"));
    // The user's link waits beside it, and is not yet among the files that
    // go after setup: only a setup that succeeded may delete it.
    EXPECT_TRUE(Context.Outcome.DeleteAfterInstallFiles.empty());
    // The user's link is kept under another name in the group folder, and that copy is listed in
    // Outcome.Backups.
    ASSERT_EQ(Context.Outcome.Backups.size(), 1u);
    EXPECT_EQ(FileText(Context.Outcome.Backups[0]), "the user's link");
    EXPECT_EQ(ExtractFilePath(Context.Outcome.Backups[0]), Group + "\\");
    EXPECT_EQ(Logged(Context.Log), (std::vector<TLogged>{{ukRemoveFile, {Group + "\\Lexigage.lnk", ""}, ufNotify},
                                                         {ukRestoreFile, {}, 0},
                                                         {ukRemoveFile, {Group + "\\Readme.lnk", ""}, ufNotify}}));
    // Two links give 2000; the Readme link's restore record comes right before its removal record.
    EXPECT_EQ(Context.Gauge, 2000u);
}

TEST_F(IconsTest, FailedIconStopsTheRecordIconsButNotTheUninstallIcon)
{
    State().Header.Options = ioUninstall;
    // This system has no desktop folder for the user.
    State().Icons.insert(State().Icons.begin() + 1, Icon("{userdesktop}\\Lexigage", "{app}\\lexmeter.exe"));
    // The desktop icon fails with a box answered OK.
    TBoxSeen seen;
    ShowAndAnswer(
        [&] {
            CreateIcons(Plan(), Context);
            return 0;
        },
        IDOK, seen);
    ASSERT_TRUE(seen.Found);
    // The icons after the failing one in the list are skipped, but the uninstall link is still
    // made, and the gauge counts only the two links made.
    EXPECT_EQ(seen.Text, "Internal error C100");
    EXPECT_TRUE(PathExists(Group + "\\Lexigage.lnk"));
    EXPECT_FALSE(PathExists(Group + "\\Readme.lnk"));
    EXPECT_TRUE(PathExists(Group + "\\正在卸载 LexTest.lnk"));
    EXPECT_EQ(Context.Gauge, 2000u);
}

// --- rollback ---------------------------------------------------------------------

TEST_F(EntriesTest, RollbackPutsBackEveryKeyAndValueTheRegistryEntriesTouched)
{
    // Sets up existing values, a default value, a nested key and an empty key, then takes a
    // snapshot. Every entry below touches one of these or makes new keys, and after the rollback
    // the tree must match the snapshot exactly.
    const std::string k = TestKey();
    WriteRegValue(HKEY_CURRENT_USER, k + "\\Old", "Kept", REG_SZ, TextBytes("user's"));
    WriteRegValue(HKEY_CURRENT_USER, k + "\\Old", "Over", REG_DWORD, {1, 0, 0, 0});
    WriteRegValue(HKEY_CURRENT_USER, k + "\\Old", "", REG_SZ, TextBytes("default"));
    WriteRegValue(HKEY_CURRENT_USER, k + "\\Tree\\Sub", "Deep", REG_BINARY, {9, 8, 7});
    HKEY empty = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, (k + "\\Empty").c_str(), &empty), ERROR_SUCCESS);
    RegCloseKey(empty);
    const auto before = RegTree(HKEY_CURRENT_USER, k);

    State().RegEntries = {
        RegEntry(k + "\\Old", "Kept", rtString, rfKeepExistingValue | rfRemoveValueAtUninstall, "setup's"),
        RegEntry(k + "\\Old", "Over", rtString, 0, "replaced"),
        RegEntry(k + "\\Old", "Bytes", rtBinary, rfBlankDefaultAtUninstall, "\x01\x02"),
        RegEntry(k + "\\Tree", "New", rtDword, rfRemoveKeyAtUninstall, "", 7),
        RegEntry(k + "\\Empty", "", rtNone, rfRemoveValueAtUninstall),
        RegEntry(k + "\\Made\\Deeper", "V", rtString, 0, "x"),
    };
    WriteRegEntries(Plan().RegEntries, Context);
    EXPECT_EQ(RegText(HKEY_CURRENT_USER, k + "\\Old", "Over"), "replaced");
    EXPECT_EQ(RegText(HKEY_CURRENT_USER, k + "\\Made\\Deeper", "V"), "x");

    RollBack(Context.Log, true);
    EXPECT_EQ(RegTree(HKEY_CURRENT_USER, k), before);
}

TEST_F(EntriesTest, RollbackPutsBackTheIniKeysAndSectionsAsTheyWere)
{
    // The file exists before the run, so the rollback must restore its keys rather than remove it.
    const std::string file = Scratch.Path + "\\lex.ini";
    const std::string text = "[Paths]\r\nOld=1\r\nApp=before\r\n[Other]\r\nK=orig\r\n";
    WriteFileText(file, text);
    State().IniEntries = {IniEntry(file, "Paths", "App", "{app}", ifRemoveKeyAtUninstall),
                          IniEntry(file, "Paths", "Win", "{win}", ifRemoveSectionAtUninstall),
                          IniEntry(file, "Other", "K", "new", 0), IniEntry(file, "New", "K", "v", 0)};
    WriteIniEntries(Plan().IniEntries, Context);
    EXPECT_EQ(IniValue(file, "Other", "K"), "new");

    RollBack(Context.Log, true);
    for (const auto& [section, key, value] : std::vector<std::array<std::string, 3>>{{"Paths", "Old", "1"},
                                                                                     {"Paths", "App", "before"},
                                                                                     {"Paths", "Win", "<none>"},
                                                                                     {"Other", "K", "orig"},
                                                                                     {"New", "K", "<none>"}})
        EXPECT_EQ(IniValue(file, section, key), value) << section << "/" << key;
    // Only the sections that were there; one taken away and put back by the
    // rollback may now stand at the end of the file.
    char sections[256] = {};
    // The names come back NUL-separated, and the returned length leaves out the final extra NUL.
    // That is why each expected string is 12 bytes long with embedded NULs.
    const DWORD length = GetPrivateProfileSectionNamesA(sections, sizeof sections, file.c_str());
    const std::string names(sections, length);
    // Section New must be gone. Paths may have moved behind Other, so either order is accepted.
    EXPECT_TRUE(names == std::string("Paths\0Other\0", 12) || names == std::string("Other\0Paths\0", 12)) << names;
}

TEST_F(UninstallEntryTest, RollbackRemovesTheNewEntryAndPutsBackTheReplacedOnes)
{
    // The rollback must bring back both replaced entries, including entry 2, which
    // RegisterUninstall removed.
    State().Header.Options = ioReuseUninstallKey;
    MakeEntry(1);
    MakeEntry(2);
    const std::string parent = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    const auto before = RegTree(HKEY_LOCAL_MACHINE, parent);
    ASSERT_TRUE(RegisterUninstall(Plan().UninstallEntry, Context));
    RollBack(Context.Log, true);
    EXPECT_EQ(RegTree(HKEY_LOCAL_MACHINE, parent), before);
}

TEST_F(IconsTest, RollbackRemovesTheLinksAndPutsBackTheUsersLink)
{
    State().Header.Options = ioUninstall;
    CreateDirs(Group, 0, Context);
    Context.Log.Clear();
    WriteFileText(Group + "\\Readme.lnk", "the user's link");
    CreateIcons(Plan(), Context);
    EXPECT_EQ(LinkTarget(Group + "\\Readme.lnk"), WizardResults().AppDir + "\\Readme.txt");
    EXPECT_TRUE(PathExists(Group + "\\Lexigage.lnk"));

    RollBack(Context.Log, true);
    // Lists what remains in the group: the skip of names starting with '.' drops "." and "..".
    // Only the user's link may remain, with its old text, so the new links and the kept copy must
    // both be gone.
    std::vector<std::string> left;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((Group + "\\*.*").c_str(), &entry);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    do {
        if (entry.cFileName[0] != '.')
            left.push_back(entry.cFileName);
    } while (FindNextFileA(find, &entry));
    FindClose(find);
    EXPECT_EQ(left, std::vector<std::string>{"Readme.lnk"});
    EXPECT_EQ(FileText(Group + "\\Readme.lnk"), "the user's link");
}

// --- failures planned through the fault hook, each in a process of its own ----

// Runs the child test `name` with the fault plan `plan`.
DWORD RunWithFaults(const std::string& name, const std::string& plan)
{
    // The fault plan holds while faults is alive, that is, for the child's whole run; an exit code
    // of 0 means the child test passed.
    const TFaultPlanSetting faults(plan);
    return RunSelfAsChild("EntriesFaultChild." + name, name);
}

TEST(EntriesFaults, KeyThatCannotBeMadeStopsTheLevelsBelowIt)
{
    // Plan "fail:2:5" makes the second step fail with code 5; the DISABLED_ child only runs when
    // started this way.
    EXPECT_EQ(RunWithFaults("DISABLED_KeyLevelFails", "fail:2:5"), 0u);
}

TEST(EntriesFaults, RetriedRegistryWriteIsLoggedOnce)
{
    // Plan "fail:1:5" fails the first write. The child answers Retry and checks that the entry's
    // own record appears only once.
    EXPECT_EQ(RunWithFaults("DISABLED_RegistryWriteRetried", "fail:1:5"), 0u);
}

TEST(EntriesFaultChild, DISABLED_KeyLevelFails)
{
    LEX_ONLY_AS_CHILD("DISABLED_KeyLevelFails");
    const std::string k = TestKey();
    DeleteRegKeyTree(HKEY_CURRENT_USER, k);
    TUndoChanges log;
    HKEY key = nullptr;
    // Step 1 makes the test key, step 2 would make A.
    EXPECT_EQ(CreateKeyLogged(HKEY_CURRENT_USER, k + "\\A\\B\\C", log, key), 5);
    // Only the key made by the first step is logged; nothing below the failing level is made.
    EXPECT_EQ(Logged(log), (std::vector<TLogged>{{ukRegRemoveKeyIfEmpty, {k}, Hkcu}}));
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, k));
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, k + "\\A"));
    DeleteRegKeyTree(HKEY_CURRENT_USER, k);
}

TEST(EntriesFaultChild, DISABLED_RegistryWriteRetried)
{
    LEX_ONLY_AS_CHILD("DISABLED_RegistryWriteRetried");
    const std::string k = TestKey();
    // Writing "Other" first makes the key exist, so the log holds no key record.
    WriteRegValue(HKEY_CURRENT_USER, k, "Other", REG_SZ, TextBytes("x"));
    SetupState() = TSetupState();
    SetupState().RegEntries = {RegEntry(k, "v", rtString, rfRemoveValueAtUninstall, "new")};
    TTestContext context;
    TBoxSeen seen;
    ShowAndAnswer(
        [&] {
            WriteRegEntries(Plan().RegEntries, context);
            return 0;
        },
        IDRETRY, seen);
    EXPECT_EQ(seen.Text,
              "注册表写入错误 " + k + ".\r\n\r\n单击“重试”再次尝试，“忽略”跳过这个文件，或者单击“终止”取消安装。");
    EXPECT_EQ(RegText(HKEY_CURRENT_USER, k, "v"), "new");
    // The failed write and the retried write each log a value restore, but the removal record
    // appears once.
    EXPECT_EQ(Logged(context.Log),
              (std::vector<TLogged>{
                  {ukRestoreRegValue, {}, 0}, {ukRestoreRegValue, {}, 0}, {ukRegRemoveValue, {k, "v"}, Hkcu}}));
    DeleteRegKeyTree(HKEY_CURRENT_USER, k);
}

// --- Program Manager, on a system before the new shell ---------------------------

std::string ProgmanGroup()
{
    return "LexEntries " + std::to_string(GetCurrentProcessId());
}

TEST(EntriesOldShell, IconsBecomeProgramManagerItems)
{
    const std::string group = ProgmanGroup();
    const std::string folder = WithBackslash(SpecialFolderPath(CSIDL_PROGRAMS)) + group;
    {
        // The nt351 setting and the group name hold only for this block, so the child runs as the
        // old shell; the group folder is checked and deleted afterwards.
        TWineVersionSetting setting;
        setting.Set("nt351");
        const TEnvironmentSetting groupName("LEX_PROGMAN_GROUP", group);
        EXPECT_EQ(RunSelfAsChild("EntriesOldShellChild.DISABLED_Items", "nt351"), 0u);
    }
    // Wine's Program Manager keeps groups as folders of the programs menu.
    EXPECT_TRUE(PathExists(folder + "\\Lexigage.lnk"));
    // Both items are found in the group's folder, including Readme, whose icon name has no {group}
    // prefix.
    EXPECT_TRUE(PathExists(folder + "\\Readme.lnk"));
    DeleteDirTree(folder);
}

TEST(EntriesOldShellChild, DISABLED_Items)
{
    LEX_ONLY_AS_CHILD("nt351");
    ASSERT_FALSE(IsNewShell());
    const std::string group = ReadEnvVar("LEX_PROGMAN_GROUP");
    TScratchFolder scratch("progman");
    SetupState() = TSetupState();
    SetupState().WinDir = scratch.Dir("win");
    // Wine's Program Manager makes an item only for a program that exists
    // and takes no parameters on it, so there is no uninstall icon here.
    SetupState().Icons = {Icon("{group}\\Lexigage", "{app}\\lexmeter.exe"), Icon("Readme", "{app}\\Readme.txt")};
    WizardResults().AppDir = scratch.Dir("app");
    WizardResults().GroupName = group;
    scratch.File("app\\lexmeter.exe");
    scratch.File("app\\Readme.txt");
    TTestContext context;
    context.Pattern = WizardResults().AppDir;
    // Here RegisterUninstall returns false.
    ASSERT_FALSE(RegisterUninstall(Plan().UninstallEntry, context));
    // No error is shown: a box would be the failure's text.
    TBoxSeen seen;
    ShowAndAnswer(
        [&] {
            CreateIcons(Plan(), context);
            return 0;
        },
        IDOK, seen);
    EXPECT_FALSE(seen.Found) << seen.Text;
    // The gauge counts 1000 per item: two items give 2000.
    EXPECT_EQ(context.Gauge, 2000u);
    // The group is logged first, with an empty item name, and then each item under it.
    EXPECT_EQ(Logged(context.Log), (std::vector<TLogged>{{ukRemoveProgmanEntry, {group, ""}, 0},
                                                         {ukRemoveProgmanEntry, {group, "Lexigage"}, 0},
                                                         {ukRemoveProgmanEntry, {group, "Readme"}, 0}}));
}

TEST(EntriesOldShell, GroupIsLoggedBeforeItIsShown)
{
    const std::string group = ProgmanGroup() + " shown";
    {
        TWineVersionSetting setting;
        setting.Set("nt351");
        const TEnvironmentSetting groupName("LEX_PROGMAN_GROUP", group);
        // Step 1 makes the group, step 2 shows it.
        const TFaultPlanSetting faults("fail:2:5");
        // The fault plan fails the step that shows the group, after the group was made.
        EXPECT_EQ(RunSelfAsChild("EntriesOldShellChild.DISABLED_ShowGroupFails", "nt351"), 0u);
    }
    DeleteDirTree(WithBackslash(SpecialFolderPath(CSIDL_PROGRAMS)) + group);
}

TEST(EntriesOldShellChild, DISABLED_ShowGroupFails)
{
    LEX_ONLY_AS_CHILD("nt351");
    const std::string group = ReadEnvVar("LEX_PROGMAN_GROUP");
    SetupState() = TSetupState();
    SetupState().Icons = {Icon("{group}\\Lexigage", "{app}\\lexmeter.exe")};
    WizardResults().GroupName = group;
    TTestContext context;
    TBoxSeen seen;
    ShowAndAnswer(
        [&] {
            CreateIcons(Plan(), context);
            return 0;
        },
        IDOK, seen);
    EXPECT_EQ(seen.Text, "DDE: Error during execute transaction (code: 5)");
    // The group's record is already logged when showing it fails, so a rollback can remove it; no
    // item is made and the gauge does not move.
    EXPECT_EQ(Logged(context.Log), (std::vector<TLogged>{{ukRemoveProgmanEntry, {group, ""}, 0}}));
    EXPECT_EQ(context.Gauge, 0u);
}

} // namespace
