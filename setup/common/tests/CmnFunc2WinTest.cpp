/*
 * Checks the Windows-bound helpers against the live system under Wine with code page 936. They
 * cover path attributes, short names, folder listing and tree deletion, well-known folders, the
 * environment and the TEMP lookup, registry reading and key-tree deletion, INI writing, and the
 * process command line. TScratchFolder gives a test its own folder, and TEnvironmentSetting sets a
 * variable or, given std::nullopt, clears it. TScratchKey, TRegistryLink, TLinkedKey and
 * TSubkeyWithoutAnsiName build the registry shapes the deletion tests need. Tests that need a
 * fresh process start a copy of the program through RunSelfAsChild, filtered to a DISABLED test
 * that begins with LEX_ONLY_AS_CHILD.
 */
#include "CmnFunc2Win.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "EnvironmentSettingWin.h"
#include "FileApiWin.h"
#include "ScratchFolderWin.h"
#include "SelfRunWin.h"
#include "TextApiWin.h"

namespace {

// Adds the read-only bit to the attributes the path has now, so the others are kept.
void MakeReadOnly(const std::string& path)
{
    SetFileAttributesA(path.c_str(), GetFileAttributesA(path.c_str()) | FILE_ATTRIBUTE_READONLY);
}

TEST(PathAttributes, FilesDirectoriesRootsAndMissingPaths)
{
    TScratchFolder scratch("cmnfunc2");
    std::string file = scratch.File("a.txt");
    std::string dir = scratch.Dir("sub");
    EXPECT_TRUE(IsDirectory(dir));
    // A trailing backslash must not change the answer for an existing directory.
    EXPECT_TRUE(IsDirectory(dir + "\\"));
    EXPECT_TRUE(PathExists(dir + "\\"));
    EXPECT_FALSE(IsDirectory(file));
    EXPECT_TRUE(PathExists(file));
    EXPECT_TRUE(IsDirectory("C:\\"));
    EXPECT_TRUE(IsDirectory(scratch.Dir("启动")));
    EXPECT_TRUE(PathExists(scratch.File("启动\\说明.txt")));
    EXPECT_FALSE(PathExists(scratch.Path + "\\missing"));
    EXPECT_EQ(PathAttributes(scratch.Path + "\\missing\\"), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(IsDirectory(""));
}

TEST(PathAttributes, DriveThatIsNotThereFailsQuietlyAndRestoresTheErrorMode)
{
    // SetErrorMode returns the mode it replaces, so setting 0 and putting the old value straight
    // back reads the mode without changing it.
    UINT before = SetErrorMode(0);
    SetErrorMode(before);
    // Wine has no drive B:, which answers like an empty floppy drive: a
    // failure, with no system box on the way.
    EXPECT_FALSE(PathExists("B:\\"));
    UINT after = SetErrorMode(0);
    SetErrorMode(after);
    EXPECT_EQ(after, before);
}

TEST(ShortPathOf, GivesThe83FormOrThePathItself)
{
    TScratchFolder scratch("cmnfunc2");
    for (const char* name : {"a rather long file name.text", "词汇量测试的说明文件.text"}) {
        std::string longPath = scratch.File(name);
        std::string shortPath = ShortPathOf(longPath);
        // Each name needs an 8.3 alias, the Chinese one too, so the short form differs from the
        // long one, has no spaces and still names the file.
        EXPECT_NE(shortPath, longPath);
        EXPECT_EQ(shortPath.find(' '), std::string::npos) << shortPath;
        EXPECT_TRUE(PathExists(shortPath)) << shortPath;
    }
    std::string missing = scratch.Path + "\\no such file.text";
    // A path with no short form, here a missing file, comes back unchanged.
    EXPECT_EQ(ShortPathOf(missing), missing);
}

TEST(SubfolderNames, FoldersOnlyOneLevelDeepAndNoneForAMissingFolder)
{
    TScratchFolder scratch("cmnfunc2");
    scratch.Dir("Kestrum");
    scratch.Dir("Kestrum\\deeper");
    scratch.Dir("启动");
    scratch.File("a file.txt");
    std::vector<std::string> names = SubfolderNames(scratch.Path);
    // Sorted first, because the order of a folder listing is not fixed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Kestrum", "启动"}));
    EXPECT_TRUE(SubfolderNames(scratch.Path + "\\missing").empty());
}

TEST(DeleteDirTree, RemovesNestedTreesWithReadOnlyFilesAndDirectories)
{
    TScratchFolder scratch("cmnfunc2");
    std::string root = scratch.Dir("tree");
    std::string level2 = scratch.Dir("tree\\level 2");
    scratch.Dir("tree\\level 2\\level3");
    scratch.Dir("tree\\空目录");
    MakeReadOnly(scratch.File("tree\\top.txt"));
    MakeReadOnly(scratch.File("tree\\level 2\\middle.dll"));
    MakeReadOnly(scratch.File("tree\\level 2\\level3\\deep.dat"));
    scratch.File("tree\\level 2\\level3\\文件.txt");
    // The read-only directory and the read-only files at each level must not stop the deletion.
    MakeReadOnly(level2);

    EXPECT_TRUE(DeleteDirTree(root));
    EXPECT_FALSE(PathExists(root));
    // Only the tree goes; the folder holding it stays.
    EXPECT_TRUE(IsDirectory(scratch.Path));
}

TEST(DeleteDirTree, FalseWhenSomethingStays)
{
    TScratchFolder scratch("cmnfunc2");
    EXPECT_FALSE(DeleteDirTree(scratch.Path + "\\missing"));

    std::string root = scratch.Dir("busy");
    scratch.Dir("busy\\inner");
    std::string held = scratch.File("busy\\inner\\held.txt");
    // Share mode 0 holds the file exclusively, so it cannot be deleted while open. The first call
    // must report false and leave the file, and the same call succeeds once the handle is closed.
    HANDLE file = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(DeleteDirTree(root));
    EXPECT_TRUE(PathExists(held));
    CloseHandle(file);
    EXPECT_TRUE(DeleteDirTree(root));
}

// Directory links made on the host before each run (the CTest fixture
// setuphelperswin_dir_links): Wine cannot make one (its CreateSymbolicLink
// does nothing), but shows the host's symbolic links to directories as
// reparse points, as Windows shows its junctions and directory links. Nor can
// Wine remove them (RemoveDirectory answers ERROR_DIR_NOT_EMPTY), so these
// tests check what matters: nothing behind a link goes.
//   links\target\          a folder that a link points to
//   links\link             a link to it
//   links\tree\sub\link    a link to it inside a tree
class TDirLinks {
public:
    // The target's contents are written again on each construction, so every test starts with a
    // whole target.
    TDirLinks() : Path(WindowsPathOf(LEX_DIR_LINKS))
    {
        CreateDirectoryA((Path + "\\target\\inner").c_str(), nullptr);
        WriteFile(Path + "\\target\\kept.txt");
        WriteFile(Path + "\\target\\inner\\deep.txt");
    }

    bool TargetWhole() const
    {
        return PathExists(Path + "\\target\\kept.txt") && PathExists(Path + "\\target\\inner\\deep.txt");
    }
    bool IsLink(const std::string& path) const
    {
        DWORD attributes = GetFileAttributesA((Path + "\\" + path).c_str());
        // The reparse-point bit marks the link itself; GetFileAttributesA reports it without
        // following the link.
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    }

    const std::string Path;

private:
    // The host path as Wine shows it on drive Z:.
    static std::string WindowsPathOf(std::string hostPath)
    {
        // Example: /tmp/links becomes Z:\tmp\links.
        for (char& c : hostPath) {
            if (c == '/')
                c = '\\';
        }
        return "Z:" + hostPath;
    }

    static void WriteFile(const std::string& path)
    {
        // CREATE_ALWAYS creates the file or empties it; the handle is closed at once, since only
        // the file's presence matters.
        CloseHandle(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
};

TEST(DeleteDirTree, AGivenLinkIsNotFollowed)
{
    TDirLinks links;
    ASSERT_TRUE(links.TargetWhole());
    ASSERT_TRUE(links.IsLink("link"));
    // Given with and without a trailing backslash. The result is not checked, because Wine cannot
    // remove the link; only the target's safety is checked.
    for (const char* given : {"\\link", "\\link\\"}) {
        DeleteDirTree(links.Path + given);
        EXPECT_TRUE(links.TargetWhole()) << given;
    }
}

TEST(DeleteDirTree, ALinkInsideIsNotFollowed)
{
    TDirLinks links;
    ASSERT_TRUE(links.IsLink("tree\\sub\\link"));
    // A file of the tree's own beside the link, which must go while the target's files stay.
    std::string own = links.Path + "\\tree\\sub\\own.txt";
    CloseHandle(CreateFileA(own.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    EXPECT_FALSE(DeleteDirTree(links.Path + "\\tree")) << "Wine cannot remove the link";
    EXPECT_FALSE(PathExists(own));
    EXPECT_TRUE(links.TargetWhole());
}

TEST(WellKnownDirs, WindowsAndSystemDirectoriesExist)
{
    std::string windows = WindowsDir();
    std::string system = SystemDir();
    EXPECT_TRUE(IsDirectory(windows)) << windows;
    EXPECT_TRUE(IsDirectory(system)) << system;
    // rfind from position 0 can match only at the start, so this checks that the system directory
    // lies inside the Windows directory.
    EXPECT_EQ(system.rfind(WithBackslash(windows), 0), 0u) << system;
    EXPECT_NE(windows.back(), '\\');
}

TEST(ReadEnvVar, ShortLongAndMissingValues)
{
    // A 1000-character value checks that a long value comes back whole.
    std::string longValue(1000, 'v');
    TEnvironmentSetting shortValue("LEX_SHORT", "C:\\x");
    TEnvironmentSetting longSetting("LEX_LONG", longValue);
    TEnvironmentSetting missing("LEX_MISSING", std::nullopt);
    EXPECT_EQ(ReadEnvVar("LEX_SHORT"), "C:\\x");
    EXPECT_EQ(ReadEnvVar("LEX_LONG"), longValue);
    EXPECT_EQ(ReadEnvVar("LEX_MISSING"), "");
}

TEST(TempDir, FallsBackFromTmpToTempToTheWindowsDirectory)
{
    TScratchFolder scratch("cmnfunc2");
    std::string tmp = scratch.Dir("tmp dir");
    std::string temp = scratch.Dir("temp");
    std::string file = scratch.File("plain file");
    std::string missing = scratch.Path + "\\missing";
    std::string windows = WithBackslash(WindowsDir());
    struct TCase {
        std::optional<std::string> Tmp, Temp;
        std::string Result;
    };
    // TMP is tried before TEMP, and the Windows directory comes last. A value counts only when it
    // names an existing directory, so empty, missing and plain-file values are passed over. Each
    // result ends in exactly one backslash, and a path with .. comes back resolved.
    const TCase cases[] = {
        {tmp, temp, tmp + "\\"},          {tmp + "\\", std::nullopt, tmp + "\\"},
        {missing, temp, temp + "\\"},     {std::nullopt, temp, temp + "\\"},
        {"", temp, temp + "\\"},          {file, temp, temp + "\\"},
        {missing, std::nullopt, windows}, {std::nullopt, std::nullopt, windows},
        {missing, missing, windows},      {scratch.Path + "\\tmp dir\\..\\temp", std::nullopt, temp + "\\"},
    };
    for (const auto& c : cases) {
        TEnvironmentSetting tmpVariable("TMP", c.Tmp);
        TEnvironmentSetting tempVariable("TEMP", c.Temp);
        EXPECT_EQ(TempDir(), c.Result) << "TMP=" << c.Tmp.value_or("(unset)") << " TEMP=" << c.Temp.value_or("(unset)");
    }
}

// "ñ" is no character of code page 936: a temporary folder so named is taken
// by its short name, and one without a short name is passed over.
TEST(TempDir, TakesTheShortNameOfAFolderCodePage936CannotHold)
{
    TScratchFolder scratch("cmnfunc2");
    // The scratch path is widened from code page 936 and the name is completed with a character
    // that 936 lacks, so the folder can only be made and named through the wide API.
    const TWideText foreign = WideFrom936(scratch.Path + "\\Espa") += L"\u00f1a";
    ASSERT_TRUE(CreateDirectoryW(foreign.c_str(), nullptr));
    wchar_t shortName[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameW(foreign.c_str(), shortName, MAX_PATH), 0u);
    const std::string temp = scratch.Dir("temp");
    TEnvironmentSetting tempVariable("TEMP", temp);
    TEnvironmentSetting tmpVariable("TMP", std::nullopt);
    // Set through the wide API, since a narrow value cannot carry the name; the
    // TEnvironmentSetting above cleared TMP first.
    ASSERT_TRUE(SetEnvironmentVariableW(L"TMP", foreign.c_str()));
    // The answer is in code page 936, so it is the short name converted, with a backslash.
    EXPECT_EQ(TempDir(), To936(shortName) + "\\");
    ASSERT_TRUE(RemoveDirectoryW(foreign.c_str()));
    // Once the folder is gone, TMP no longer names a directory, so TEMP is used.
    EXPECT_EQ(TempDir(), temp + "\\");
}

TEST(TempDir, RelativeVariableIsMadeAbsolute)
{
    TScratchFolder scratch("cmnfunc2");
    scratch.Dir("rel");
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    // A relative TMP is resolved against the current directory, so the scratch folder is current
    // while TempDir runs and the old directory is put back afterwards.
    SetCurrentDirectoryA(scratch.Path.c_str());
    TEnvironmentSetting tmpVariable("TMP", "rel");
    std::string result = TempDir();
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(result, scratch.Path + "\\rel\\");
}

TEST(ShellFolders, SpecialFoldersAndCurrentVersionPaths)
{
    EXPECT_TRUE(IsDirectory(SpecialFolderPath(CSIDL_PROGRAMS))) << SpecialFolderPath(CSIDL_PROGRAMS);
    // An id that names no folder gives an empty string.
    EXPECT_EQ(SpecialFolderPath(0x7FFF), "");
    EXPECT_TRUE(IsDirectory(ProgramFilesPath())) << ProgramFilesPath();
    EXPECT_TRUE(IsDirectory(CommonFilesPath())) << CommonFilesPath();
    // A missing value gives an empty string too.
    EXPECT_EQ(CurrentVersionPath("LexigageNoSuchValue"), "");
}

// A registry key of its own for each test under HKCU\Software.
class TScratchKey {
public:
    // The process id in the name keeps test programs that run side by side apart; RegCreateKeyExA
    // opens the key if it is already there.
    TScratchKey()
    {
        Name = "Software\\LexigageTest-" + std::to_string(GetCurrentProcessId());
        RegCreateKeyExA(HKEY_CURRENT_USER, Name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Key, nullptr);
    }
    // The handle is closed before the tree is deleted, so this object holds no handle on the key
    // while it goes.
    ~TScratchKey()
    {
        RegCloseKey(Key);
        DeleteRegKeyTree(HKEY_CURRENT_USER, Name);
    }

    // Writes exactly data.size() bytes, so a test decides whether a terminating zero is stored;
    // "nothing" and "unterminated" store none.
    void SetValue(const std::string& name, DWORD type, const std::string& data) const
    {
        RegSetValueExA(Key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                       static_cast<DWORD>(data.size()));
    }

    // Creates any missing keys along the path; the caller owns the returned handle and must close
    // it.
    HKEY CreateSubkey(const std::string& path) const
    {
        HKEY subkey = nullptr;
        RegCreateKeyExA(Key, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &subkey, nullptr);
        return subkey;
    }

    bool HasSubkey(const std::string& path) const
    {
        HKEY subkey;
        if (RegOpenKeyExA(Key, path.c_str(), 0, KEY_READ, &subkey) != ERROR_SUCCESS)
            return false;
        RegCloseKey(subkey);
        return true;
    }

    std::string Name;
    HKEY Key = nullptr;
};

TEST(ReadRegString, StringsOnlyAndOtherwiseUntouched)
{
    TScratchKey key;
    // The explicit lengths keep the zero: 25 characters plus one is 26, %TEMP%\x is 8 plus one,
    // and five GBK characters take 10 bytes plus one.
    key.SetValue("plain", REG_SZ, std::string("C:\\Program Files\\Lexigage\0", 26));
    key.SetValue("expand", REG_EXPAND_SZ, std::string("%TEMP%\\x\0", 9));
    key.SetValue("chinese", REG_SZ, std::string("词汇量测试\0", 11));
    key.SetValue("empty", REG_SZ, std::string("\0", 1));
    key.SetValue("nothing", REG_SZ, "");
    key.SetValue("unterminated", REG_SZ, "abc");
    key.SetValue("number", REG_DWORD, std::string("\x01\0\0\0", 4));
    key.SetValue("binary", REG_BINARY, "abc");
    struct TCase {
        const char* Name;
        bool Result;
        std::string Text;
    };
    // Only REG_SZ and REG_EXPAND_SZ are read, and %TEMP% is not expanded. A value with no bytes
    // reads as empty, and one without a zero still reads whole. For DWORD, binary or missing
    // values the call returns false and leaves the text as it was.
    const TCase cases[] = {
        {"plain", true, "C:\\Program Files\\Lexigage"},
        {"expand", true, "%TEMP%\\x"},
        {"chinese", true, "词汇量测试"},
        {"empty", true, ""},
        {"nothing", true, ""},
        {"unterminated", true, "abc"},
        {"number", false, "untouched"},
        {"binary", false, "untouched"},
        {"missing", false, "untouched"},
    };
    for (const auto& c : cases) {
        std::string text = "untouched";
        EXPECT_EQ(ReadRegString(key.Key, c.Name, text), c.Result) << c.Name;
        EXPECT_EQ(text, c.Text) << c.Name;
    }
    // RegValuePresent accepts any type, so the DWORD value counts as present.
    EXPECT_TRUE(RegValuePresent(key.Key, "number"));
    EXPECT_TRUE(RegValuePresent(key.Key, "plain"));
    EXPECT_FALSE(RegValuePresent(key.Key, "missing"));
}

TEST(DeleteRegKeyTree, RemovesAKeyThreeLevelsDeep)
{
    TScratchKey key;
    // keep sits beside tree and must survive its deletion; the Chinese subkeys check names in code
    // page 936.
    for (const char* path : {"tree\\a\\b\\c", "tree\\a\\b2", "tree\\程序组\\子键", "tree\\z", "keep"}) {
        HKEY subkey = key.CreateSubkey(path);
        RegSetValueExA(subkey, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
        RegCloseKey(subkey);
    }
    EXPECT_TRUE(DeleteRegKeyTree(key.Key, "tree"));
    EXPECT_FALSE(key.HasSubkey("tree"));
    EXPECT_TRUE(key.HasSubkey("keep"));
    // A second delete finds nothing and reports false.
    EXPECT_FALSE(DeleteRegKeyTree(key.Key, "tree"));
}

// A registry link to the key named by `target` (its path in the native
// form, \Registry\Machine\...); removed again as a link if still there.
class TRegistryLink {
public:
    // REG_OPTION_CREATE_LINK makes the key a link, and REG_OPTION_VOLATILE keeps it from surviving
    // a restart. The target goes into SymbolicLinkValue as REG_LINK, its length in bytes and
    // without a terminating zero.
    TRegistryLink(HKEY parent, const std::string& name, const std::wstring& target) : Parent(parent), Name(name)
    {
        HKEY link = nullptr;
        RegCreateKeyExA(parent, name.c_str(), 0, nullptr, REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE,
                        KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr, &link, nullptr);
        RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK, reinterpret_cast<const BYTE*>(target.data()),
                       static_cast<DWORD>(target.size() * sizeof(wchar_t)));
        RegCloseKey(link);
    }
    // REG_OPTION_OPEN_LINK opens the link rather than its target, and NtDeleteKey, looked up in
    // ntdll, deletes the key behind that handle.
    ~TRegistryLink()
    {
        using NtDeleteKeyFn = LONG(WINAPI*)(HANDLE);
        auto ntDeleteKey = reinterpret_cast<NtDeleteKeyFn>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtDeleteKey")));
        HKEY link = nullptr;
        if (RegOpenKeyExA(Parent, Name.c_str(), REG_OPTION_OPEN_LINK, DELETE, &link) == ERROR_SUCCESS) {
            ntDeleteKey(link);
            RegCloseKey(link);
        }
    }

    // Opens the link itself, so a dangling link still counts as existing.
    bool Exists() const
    {
        HKEY link = nullptr;
        if (RegOpenKeyExA(Parent, Name.c_str(), REG_OPTION_OPEN_LINK, KEY_QUERY_VALUE, &link) != ERROR_SUCCESS)
            return false;
        RegCloseKey(link);
        return true;
    }

private:
    HKEY Parent;
    std::string Name;
};

// A key outside the scratch key for links to name, with a subkey two levels
// deep and a value.
class TLinkedKey {
public:
    // Lives under HKEY_LOCAL_MACHINE with the process id in its name; creating inner\deeper
    // creates inner too, and the value v there is what Whole looks for.
    TLinkedKey() : Name("Software\\LexigageLinkTarget-" + std::to_string(GetCurrentProcessId()))
    {
        HKEY deep = nullptr;
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, (Name + "\\inner\\deeper").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &deep, nullptr);
        RegSetValueExA(deep, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
        RegCloseKey(deep);
    }
    ~TLinkedKey() { DeleteRegKeyTree(HKEY_LOCAL_MACHINE, Name); }

    // Widens by copying each char, which holds for this ASCII name.
    std::wstring NativePath() const { return L"\\Registry\\Machine\\" + std::wstring(Name.begin(), Name.end()); }
    bool Whole() const { return RegValuePresentAt(Name + "\\inner\\deeper", "v"); }

private:
    static bool RegValuePresentAt(const std::string& path, const char* value)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return false;
        bool present = RegValuePresent(key, value);
        RegCloseKey(key);
        return present;
    }

    std::string Name;
};

TEST(DeleteRegKeyTree, ALinkInsideIsRemovedAndTheKeyItNamesKept)
{
    TScratchKey key;
    TLinkedKey linked;
    ASSERT_TRUE(linked.Whole());
    // The tree gets a plain branch, a link to the outside key and a dangling link, so the deletion
    // meets all three.
    RegCloseKey(key.CreateSubkey("tree\\a\\b"));
    TRegistryLink link(key.Key, "tree\\a\\link", linked.NativePath());
    TRegistryLink dangling(key.Key, "tree\\dangling", L"\\Registry\\Machine\\Software\\LexigageNoSuchKey");
    ASSERT_TRUE(key.HasSubkey("tree\\a\\link\\inner")) << "the link must lead to the key";

    EXPECT_TRUE(DeleteRegKeyTree(key.Key, "tree"));
    EXPECT_FALSE(key.HasSubkey("tree"));
    // The key the link named is untouched, so the deletion removed the link without walking into
    // it.
    EXPECT_TRUE(linked.Whole());
}

TEST(DeleteRegKeyTree, AGivenLinkIsRemovedAndTheKeyItNamesKept)
{
    TScratchKey key;
    TLinkedKey linked;
    TRegistryLink link(key.Key, "link", linked.NativePath());
    ASSERT_TRUE(link.Exists());

    // Deleting by the link's own name removes the link, not the key behind it.
    EXPECT_TRUE(DeleteRegKeyTree(key.Key, "link"));
    EXPECT_FALSE(link.Exists());
    EXPECT_TRUE(linked.Whole());
}

// A subkey whose name has no form in the ANSI code page: enumerated in ANSI
// it comes back as "?", under which it cannot be opened, so it cannot be
// deleted by name either.
class TSubkeyWithoutAnsiName {
public:
    // Created with the wide API, and the destructor deletes it the same way, since only the wide
    // name reaches it.
    TSubkeyWithoutAnsiName(HKEY key, const std::wstring& parentPath) : Key(key), Path(parentPath + L"\\\u0E01\u0E02")
    {
        HKEY subkey = nullptr;
        RegCreateKeyExW(Key, Path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &subkey, nullptr);
        RegCloseKey(subkey);
    }
    ~TSubkeyWithoutAnsiName() { RegDeleteKeyW(Key, Path.c_str()); }

private:
    HKEY Key;
    std::wstring Path;
};

TEST(DeleteRegKeyTree, SkipsASubkeyItCannotDeleteAndThenFails)
{
    TScratchKey key;
    RegCloseKey(key.CreateSubkey("tree\\a\\b"));
    RegCloseKey(key.CreateSubkey("tree\\z"));
    TSubkeyWithoutAnsiName unnamed(key.Key, L"tree");

    // The unreadable subkey keeps tree from going, so the call fails, yet its siblings a and z are
    // still deleted.
    EXPECT_FALSE(DeleteRegKeyTree(key.Key, "tree"));
    EXPECT_TRUE(key.HasSubkey("tree"));
    EXPECT_FALSE(key.HasSubkey("tree\\a"));
    EXPECT_FALSE(key.HasSubkey("tree\\z"));
}

TEST(WriteIniValue, PrivateFileAndWinIni)
{
    TScratchFolder scratch("cmnfunc2");
    std::string ini = scratch.Path + "\\lex.ini";
    char buffer[256];
    // The value holds a Chinese character, so it must pass through code page 936 intact.
    EXPECT_TRUE(WriteIniValue("Section", "Key", "值 value", ini));
    GetPrivateProfileStringA("Section", "Key", "", buffer, sizeof(buffer), ini.c_str());
    EXPECT_STREQ(buffer, "值 value");
    // A file in a missing folder cannot be written, so the call reports false.
    EXPECT_FALSE(WriteIniValue("Section", "Key", "v", scratch.Path + "\\missing dir\\lex.ini"));

    const char* section = "LexigageIniTest";
    // An empty file name sends the value to win.ini; it is read back both through the profile API
    // and from the file itself.
    EXPECT_TRUE(WriteIniValue(section, "Key", "in win.ini", ""));
    GetProfileStringA(section, "Key", "", buffer, sizeof(buffer));
    std::string winIni = WithBackslash(WindowsDir()) + "win.ini";
    char fromFile[256];
    GetPrivateProfileStringA(section, "Key", "", fromFile, sizeof(fromFile), winIni.c_str());
    // A null key and a null value remove the whole section, leaving win.ini as it was; both
    // readings were already taken into buffers.
    WriteProfileStringA(section, nullptr, nullptr);
    EXPECT_STREQ(buffer, "in win.ini");
    EXPECT_STREQ(fromFile, "in win.ini");
}

TEST(CommandLine, ParametersOfTheRealCommandLine)
{
    TScratchFolder scratch("cmnfunc2");
    // The copy has spaces in its folder and its own name, and one parameter holds spaces and
    // Chinese text with three blanks after it, so the child must parse quotes on both.
    std::string copy = scratch.Dir("path with spaces") + "\\test copy.exe";
    ASSERT_TRUE(CopyFile936(CommandParam(0), copy, FALSE));
    EXPECT_EQ(RunSelfAsChild("CommandLineChild.*", "command line", "\"/DIR=C:\\My Apps\\词汇\"   /sp-", copy), 0u);
}

TEST(CommandLineChild, DISABLED_SeesItsOwnPathAndParameters)
{
    LEX_ONLY_AS_CHILD("command line");
    // Four parameters: the gtest filter, the flag that runs disabled tests, then the two given by
    // the parent, with the quotes gone from the third.
    EXPECT_EQ(CommandParamCount(), 4);
    EXPECT_EQ(CommandParam(1), "--gtest_filter=CommandLineChild.*");
    EXPECT_EQ(CommandParam(3), "/DIR=C:\\My Apps\\词汇");
    EXPECT_EQ(CommandParam(4), "/sp-");
    EXPECT_EQ(CommandParam(5), "");
    // The tail keeps the parameters as written, quotes and the three blanks included.
    EXPECT_EQ(CommandTail(), "--gtest_filter=CommandLineChild.* --gtest_also_run_disabled_tests "
                             "\"/DIR=C:\\My Apps\\词汇\"   /sp-");
    std::string self = CommandParam(0);
    EXPECT_NE(self.find("\\path with spaces\\test copy.exe"), std::string::npos) << self;
}

TEST(RestrictDllSearchToSystem, APlantedDllBesideTheProgramIsNotLoaded)
{
    // The planted DLL is found beside the program while nothing restricts
    // the search, and no longer once it is restricted.
    HMODULE planted = LoadLibraryA("setuphelpers_planted.dll");
    ASSERT_NE(planted, nullptr) << "the planted DLL must lie beside the test program";
    FreeLibrary(planted);
    EXPECT_EQ(RunSelfAsChild("RestrictedChild.*", "restricted"), 0u);
}

TEST(RestrictedChild, DISABLED_LoadsSystemDllsOnly)
{
    LEX_ONLY_AS_CHILD("restricted");
    // Restricted inside a child, so the change affects that process alone.
    RestrictDllSearchToSystem();
    EXPECT_EQ(LoadLibraryA("setuphelpers_planted.dll"), nullptr);
    // A system DLL still loads, so the search is restricted to the system rather than blocked.
    HMODULE system = LoadLibraryA("version.dll");
    EXPECT_NE(system, nullptr);
    FreeLibrary(system);
}

} // namespace
