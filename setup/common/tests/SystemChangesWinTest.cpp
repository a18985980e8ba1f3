// Shared counts, restart renames, shell links and replacing writes, against
// the real registry and files of the Wine prefix.
#include <gtest/gtest.h>
#include <objidl.h>
#include <shlobj.h>

#include <algorithm>

#include "CmnFunc2Win.h"
#include "DataFile.h"
#include "Error.h"
#include "FileApiWin.h"
#include "FileReplaceWin.h"
#include "RestartRename.h"
#include "RestartReplaceWin.h"
#include "ScratchFolderWin.h"
#include "SelfRunWin.h"
#include "SharedCount.h"
#include "SharedCountWin.h"
#include "ShellLinkWin.h"
#include "TextApiWin.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Format text handed to the count functions as their key-error message.
const char* const KeyError = "打开注册表键 %s 出错";

// A shared file's count value, removed again at the end of the test.
class TSharedValue {
public:
    // Removes any value left under the name before the case, and again on destruction, so each
    // case starts from no value.
    explicit TSharedValue(const std::string& file) : Name(file) { Remove(); }
    ~TSharedValue() { Remove(); }
    // After the value is deleted, the decrement table expects this to report type REG_NONE with no
    // data.
    TRegValue Read() const { return ReadRegValue(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, Name); }
    void Write(DWORD type, const TBytes& data) const
    {
        WriteRegValue(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, Name, type, data);
    }
    void Remove() const
    {
        HKEY key;
        // Needs only KEY_SET_VALUE; a key that cannot be opened or a value that is absent is
        // passed over without error.
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, Name.c_str());
            RegCloseKey(key);
        }
    }
    std::string Name;
};

// Plain and Chinese names: the log of a product in a Chinese folder is
// written the same way, whatever the system's code page (run under 1252 too).
struct TNames {
    const char* Folder;
    const char* File;
    const char* Fresh;
};
// Each test that loops over these runs once with plain names and once with Chinese ones.
constexpr TNames PlainAndChineseNames[] = {{"replace", "log.dat", "fresh.dat"}, {"替换", "卸载.dat", "新.dat"}};

TEST(FileReplaceWin, NewContentsTakeThePlaceOfTheOldAndNothingIsLeftBeside)
{
    for (const TNames& names : PlainAndChineseNames) {
        TScratchFolder folder(names.Folder);
        std::string path = folder.File(names.File, "old contents");
        WriteFileReplacing(path, {'n', 'e', 'w'});
        EXPECT_EQ(FileText(path), "new") << names.File;
        EXPECT_EQ(ReadWholeFile(path), (TBytes{'n', 'e', 'w'})) << names.File;
        // The target need not exist: an empty write to a fresh name creates the file.
        WriteFileReplacing(folder.Path + "\\" + names.Fresh, {});
        // Entries come back sorted, so the expected names are sorted too before comparing.
        std::vector<std::string> expected{names.File, names.Fresh};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(folder.Entries(), expected);
    }
}

// A write cut short leaves its new contents beside the file; the next write
// takes them over, so nothing stays.
TEST(FileReplaceWin, WhatACutShortWriteLeftGoesWithTheNext)
{
    TScratchFolder folder("replace");
    std::string path = folder.File("UNINST1.000", "old contents");
    // The leftover of a cut-short write of UNINST1.000 is named UNINST1.~00; it must be gone after
    // the next write.
    folder.File("UNINST1.~00", "half of a write");
    WriteFileReplacing(path, {'n', 'e', 'w'});
    EXPECT_EQ(FileText(path), "new");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"UNINST1.000"});
}

TEST(FileReplaceWin, FailedReplaceKeepsTheOldFileAndRemovesTheNewOne)
{
    TScratchFolder folder("replace");
    // Dir makes a folder under the file's name, so replacing it must fail with EInOutError and
    // leave the folder in place with no new file beside it.
    std::string path = folder.Dir("log.dat"); // a folder cannot be replaced by a file
    EXPECT_THROW(WriteFileReplacing(path, {'n'}), EInOutError);
    EXPECT_TRUE(IsDirectory(path));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"log.dat"});
}

TEST(FileReplaceWin, On95FamilyTheOldFileStaysUntilTheNewOneIsIn)
{
    TWineVersionSetting setting;
    setting.Set("win95");
    // The child process runs only the FileReplaceChild tests, which are disabled so this process's
    // own run passes them over; exit code 0 means they passed.
    EXPECT_EQ(RunSelfAsChild("FileReplaceChild.*", "win95"), 0u);
}

TEST(FileReplaceChild, DISABLED_ReplaceWithoutMoveOver)
{
    LEX_ONLY_AS_CHILD("win95");
    // Guards that the child really sees a 95-family system, not just the role name.
    ASSERT_FALSE(IsWinNT());
    TScratchFolder folder("replace95");
    std::string path = folder.File("log.dat", "old contents");
    // ReplaceFileWith with a source that does not exist returns false.
    EXPECT_FALSE(ReplaceFileWith(folder.Path + "\\missing.tmp", path));
    EXPECT_EQ(FileText(path), "old contents") << "a move in that fails puts the old file back";
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"log.dat"});
    WriteFileReplacing(path, {'n', 'e', 'w'});
    EXPECT_EQ(FileText(path), "new");
    WriteFileReplacing(folder.Path + "\\fresh.dat", {'f'});
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"fresh.dat", "log.dat"})) << "nothing left aside";
    // A write cut short after its move in left the old contents aside,
    // under the name every write of the file uses.
    folder.File("log.~~t", "old contents");
    WriteFileReplacing(path, {'t', 'w', 'o'});
    EXPECT_EQ(FileText(path), "two");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"fresh.dat", "log.dat"})) << "what was left aside goes";
}

struct TIncrementCase {
    const char* Name;
    DWORD StoredType; // REG_NONE: no value
    TBytes Stored;
    bool Existed;
    DWORD Type;
    TBytes Written;
};

TEST(SharedCountWin, IncrementWritesBackInTheStoredType)
{
    // Binary {1, 1} is 257 and comes back as 258 in four bytes, {2, 1, 0, 0}. Text that is no
    // number, with an existing copy, is rewritten as REG_DWORD 2.
    const TIncrementCase cases[] = {
        {"text 3", REG_SZ, TextBytes("3"), false, REG_SZ, TextBytes("4")},
        {"missing, existed", REG_NONE, {}, true, REG_DWORD, {2, 0, 0, 0}},
        {"missing, new", REG_NONE, {}, false, REG_DWORD, {1, 0, 0, 0}},
        {"two bytes", REG_BINARY, {1, 1}, false, REG_BINARY, {2, 1, 0, 0}},
        {"number", REG_DWORD, {9, 0, 0, 0}, false, REG_DWORD, {10, 0, 0, 0}},
        {"text no number", REG_SZ, TextBytes("x"), true, REG_DWORD, {2, 0, 0, 0}},
    };
    for (const TIncrementCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case uses the same value name; the holder removes it before and after, so cases do
        // not see each other's values.
        TSharedValue value("C:\\WINDOWS\\SYSTEM\\lexshared-inc.dll");
        if (c.StoredType != REG_NONE)
            value.Write(c.StoredType, c.Stored);
        // Existed says a copy of the file was already present, which raises a missing count to 2
        // instead of 1.
        IncrementSharedCount(value.Name, c.Existed, KeyError);
        TRegValue written = value.Read();
        EXPECT_EQ(written.Type, c.Type);
        EXPECT_EQ(written.Data, c.Written);
    }
}

struct TDecrementCase {
    const char* Name;
    DWORD StoredType;
    TBytes Stored;
    bool ReachedZero;
    DWORD Type; // REG_NONE: the value is gone
    TBytes Written;
};

TEST(SharedCountWin, DecrementInEachTypeAndZeroDeletesTheValue)
{
    // Reaching zero deletes the value and returns true. Text that is no number is taken as two and
    // rewritten as REG_DWORD 1. A missing value returns false and leaves nothing written.
    const TDecrementCase cases[] = {
        {"text 3", REG_SZ, TextBytes("3"), false, REG_SZ, TextBytes("2")},
        {"binary 3", REG_BINARY, {3}, false, REG_BINARY, {2, 0, 0, 0}},
        {"number 3", REG_DWORD, {3, 0, 0, 0}, false, REG_DWORD, {2, 0, 0, 0}},
        {"text 1", REG_SZ, TextBytes("1"), true, REG_NONE, {}},
        {"number 1", REG_DWORD, {1, 0, 0, 0}, true, REG_NONE, {}},
        {"text no number", REG_SZ, TextBytes("many"), false, REG_DWORD, {1, 0, 0, 0}},
        {"missing", REG_NONE, {}, false, REG_NONE, {}},
    };
    for (const TDecrementCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSharedValue value("C:\\WINDOWS\\SYSTEM\\lexshared-dec.dll");
        if (c.StoredType != REG_NONE)
            value.Write(c.StoredType, c.Stored);
        EXPECT_EQ(DecrementSharedCount(value.Name, KeyError), c.ReachedZero);
        TRegValue written = value.Read();
        EXPECT_EQ(written.Type, c.Type);
        EXPECT_EQ(written.Data, c.Written);
    }
}

TEST(ShellLinkWin, LinkHoldsWhatItWasGiven)
{
    TComSession com;
    TScratchFolder folder("link");
    std::string target = folder.File("lexmeter.exe");
    std::string link = folder.Path + "\\Lexmeter.lnk";
    // The second argument comes back as the description, the third as the target path and the
    // fourth as the arguments.
    CreateShellLink(link, "词汇量测试", target, "Nokestrum", folder.Path, target, 0);
    ASSERT_TRUE(PathExists(link));

    IShellLinkA* read = nullptr;
    // A separate IShellLinkA object reads the saved file, so what is checked is what reached the
    // disk.
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                               reinterpret_cast<void**>(&read)),
              S_OK);
    IPersistFile* file = nullptr;
    read->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    // Each byte becomes one wide character; the Chinese-name test converts through WideFrom936
    // instead.
    std::wstring wide(link.begin(), link.end());
    ASSERT_EQ(file->Load(wide.c_str(), STGM_READ), S_OK);
    // One buffer serves all three reads; each read is checked before the next overwrites it.
    char text[MAX_PATH] = {};
    read->GetPath(text, MAX_PATH, nullptr, 0);
    EXPECT_STREQ(text, target.c_str());
    read->GetArguments(text, MAX_PATH);
    EXPECT_STREQ(text, "Nokestrum");
    read->GetDescription(text, MAX_PATH);
    EXPECT_STREQ(text, "词汇量测试");
    file->Release();
    read->Release();
}

// The link's own name and its texts reach the system as the wide text of
// code page 936, whatever the system's code page (run under 1252 as well).
TEST(ShellLinkWin, ChineseNamesReachTheSystemAsTheyAre)
{
    TComSession com;
    TScratchFolder folder("link");
    const std::string target = folder.File("lexmeter.exe");
    const std::string link = folder.Path + "\\版权声明.lnk";
    CreateShellLink(link, "词汇量测试", target, "/组=词汇", folder.Path, "", 0);
    // Checking through the wide call keeps the system's own code page out of the lookup.
    const TWideText wideLink = WideFrom936(link);
    ASSERT_NE(GetFileAttributesW(wideLink.c_str()), INVALID_FILE_ATTRIBUTES);

    // The link is read back through IShellLinkW so that the texts are compared as wide characters.
    IShellLinkW* read = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                               reinterpret_cast<void**>(&read)),
              S_OK);
    IPersistFile* file = nullptr;
    read->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    ASSERT_EQ(file->Load(wideLink.c_str(), STGM_READ), S_OK);
    wchar_t text[MAX_PATH] = {};
    read->GetPath(text, MAX_PATH, nullptr, 0);
    EXPECT_EQ(std::wstring_view(text), WideFrom936(target));
    read->GetArguments(text, MAX_PATH);
    EXPECT_STREQ(text, L"/组=词汇");
    read->GetDescription(text, MAX_PATH);
    EXPECT_STREQ(text, L"词汇量测试");
    file->Release();
    read->Release();
    // The link is removed through its code page 936 name, and that delete must succeed as well.
    EXPECT_TRUE(DeleteFile936(link));
}

TEST(ShellLinkWin, LinkThatCannotBeSavedIsAnError)
{
    TComSession com;
    TScratchFolder folder("link");
    // Saving into a folder that does not exist fails, and CreateShellLink must throw EError rather
    // than return.
    EXPECT_THROW(CreateShellLink(folder.Path + "\\missing\\x.lnk", "", folder.Path, "", "", "", 0), EError);
}

TEST(RestartReplaceWin, OnNTTheRenameIsPendingUntilTakenBack)
{
    // This path is checked through NamesPendingRename; the 95 family is left to the child test
    // that runs under win95.
    ASSERT_TRUE(IsWinNT());
    struct TCase {
        const char* Folder;
        const char* Keep;
        const char* Source;
        const char* Destination;
    };
    for (const TCase& c :
         {TCase{"restart", "keep.tmp", "new.tmp", "target.dll"}, TCase{"重启", "保留.tmp", "新.tmp", "词汇.dll"}}) {
        TScratchFolder folder(c.Folder);
        std::string keep = folder.File(c.Keep);
        std::string source = folder.File(c.Source);
        std::string destination = folder.File(c.Destination);
        // Registering keep with an empty destination puts a second entry in place, which
        // cancelling source must leave alone.
        ReplaceOnRestart(keep, "");
        ReplaceOnRestart(source, destination);
        EXPECT_TRUE(NamesPendingRename(source)) << c.Source;
        // Both names of a rename count as pending, the destination as well as the source.
        EXPECT_TRUE(NamesPendingRename(destination)) << c.Destination;
        CancelReplaceOnRestart(source);
        EXPECT_FALSE(NamesPendingRename(source)) << c.Source;
        EXPECT_TRUE(NamesPendingRename(keep)) << "other renames stay";
        CancelReplaceOnRestart(keep);
        EXPECT_FALSE(NamesPendingRename(keep)) << c.Keep;
    }
}

TEST(RestartReplaceWin, On95FamilyWinInitIsWrittenAndTakenBack)
{
    TWineVersionSetting setting;
    setting.Set("win95");
    EXPECT_EQ(RunSelfAsChild("RestartReplaceChild.*", "win95"), 0u);
}

TEST(RestartReplaceChild, DISABLED_WinInitRenameLines)
{
    LEX_ONLY_AS_CHILD("win95");
    ASSERT_FALSE(IsWinNT());
    TScratchFolder folder("restart");
    std::string winInit = WinInitPath();
    // The file starts with an existing rename line and a second section, so the test sees where
    // the new line goes and that the other lines survive.
    WriteFileText(winInit, "[rename]\r\nNUL=C:\\OLD.TMP\r\n[other]\r\nk=v\r\n");
    std::string source = folder.File("new.tmp");
    std::string destination = folder.File("target.dll");
    ReplaceOnRestart(source, destination);
    // The new line is added at the end of the [rename] section, before [other], as
    // destination=source in short path form.
    EXPECT_EQ(FileText(winInit), "[rename]\r\nNUL=C:\\OLD.TMP\r\n" + ShortPathOf(destination) + "=" +
                                     ShortPathOf(source) + "\r\n[other]\r\nk=v\r\n");
    CancelReplaceOnRestart(source);
    EXPECT_EQ(FileText(winInit), "[rename]\r\nNUL=C:\\OLD.TMP\r\n[other]\r\nk=v\r\n");
    EXPECT_FALSE(NamesPendingRename(source)) << "the 95 family does not use MoveFileEx";
    // Removing the file lets the second half start with no WININIT.INI at all.
    DeleteFileA(winInit.c_str());

    // With no file present, the rename creates one.
    ReplaceOnRestart(source, destination);
    EXPECT_TRUE(PathExists(winInit));
    CancelReplaceOnRestart(source);
    EXPECT_FALSE(PathExists(winInit)) << "a WININIT.INI made for the one rename goes with it";
}

} // namespace
