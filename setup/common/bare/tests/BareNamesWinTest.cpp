// Names with Chinese in them reach the system, and come back from it, as
// they are, whatever the system's ANSI code page: run once as the system is
// here (936) and once with code page 1252, where the ANSI functions cannot
// name them at all.
#include "BareFileApiWin.h"
#include "BareSystemNameWin.h"
#include "BareSystemWin.h"
#include "BareWideWin.h"
#include "FolderTrustWin.h"
#include "HeldFileWin.h"
#include "PrivateFolderWin.h"
#include "RunAndWaitWin.h"
#include "ScratchFolderWin.h"
#include "TextApiWin.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

bool ExistsAsWide(const std::string& path)
{
    return GetFileAttributesW(WideFrom936(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ShortName936(const std::wstring& path)
{
    wchar_t shortName[MAX_PATH] = {};
    EXPECT_NE(GetShortPathNameW(path.c_str(), shortName, MAX_PATH), 0u);
    return To936(shortName);
}

// A folder named by wide text, which may hold what code page 936 cannot.
std::wstring MakeWideFolder(const std::string& parent, std::wstring_view name)
{
    const TWideText path = WideFrom936(parent + "\\") += name;
    EXPECT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    return std::wstring(std::wstring_view(path));
}

// An environment variable set as wide text while the object lives.
class TWideVariable {
public:
    TWideVariable(const wchar_t* name, std::optional<std::wstring> value) : Name(name)
    {
        wchar_t previous[32768];
        const DWORD length = GetEnvironmentVariableW(name, previous, 32768);
        if (length != 0 && length < 32768)
            Previous = previous;
        SetEnvironmentVariableW(name, value ? value->c_str() : nullptr);
    }
    ~TWideVariable() { SetEnvironmentVariableW(Name, Previous ? Previous->c_str() : nullptr); }
    TWideVariable(const TWideVariable&) = delete;
    TWideVariable& operator=(const TWideVariable&) = delete;

private:
    const wchar_t* Name;
    std::optional<std::wstring> Previous;
};

std::wstring Wide(const std::string& text)
{
    return std::wstring(std::wstring_view(WideFrom936(text)));
}

TEST(BareFileApiWinTest, FilesAndFoldersWithChineseNames)
{
    TScratchFolder scratch("bare");
    const std::string folder = scratch.Path + "\\词汇 测试";
    ASSERT_TRUE(BareCreateDirectory(folder.c_str(), nullptr)) << GetLastError();
    EXPECT_TRUE(ExistsAsWide(folder)) << "made under its own name";
    EXPECT_TRUE(BareFileAttributes(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY);

    const std::string file = folder + "\\版权声明.txt";
    const HANDLE made = BareCreateFile(file.c_str(), GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(made, INVALID_HANDLE_VALUE) << GetLastError();
    CloseHandle(made);
    EXPECT_TRUE(ExistsAsWide(file));
    const HANDLE opened = BareCreateFile(file.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_NE(opened, INVALID_HANDLE_VALUE) << GetLastError();
    CloseHandle(opened);

    EXPECT_FALSE(BareRemoveDirectory(folder.c_str())) << "not empty yet";
    EXPECT_TRUE(BareDeleteFile(file.c_str())) << GetLastError();
    EXPECT_TRUE(BareRemoveDirectory(folder.c_str())) << GetLastError();
    EXPECT_FALSE(ExistsAsWide(folder));
    EXPECT_EQ(BareFileAttributes(folder.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(BareFileApiWinTest, AccessListsOfAChineseFolderAreRead)
{
    TScratchFolder scratch("bare");
    const std::string folder = scratch.Dir("卸载");
    const std::string file = scratch.File("卸载\\UNINST0.000");
    EXPECT_TRUE(VolumeKeepsAccessLists(file.c_str()));
    EXPECT_FALSE(ReachedThroughLink(file.c_str()));
    // The access lists of the file and its folder are read: one that cannot
    // be is taken as open to others.
    EXPECT_TRUE(OnlyAdministratorsMayChange(file.c_str())) << "what this administrator made";
}

// "ł" and "ó" are no characters of code page 936: such a name is kept by its
// short name, and one that has none (it is not there) is refused.
TEST(BareWideWinTest, SystemNamesAreKeptAsTheyAreOrByTheirShortName)
{
    TScratchFolder scratch("bare");
    const std::string chinese = scratch.Dir("临时");
    const std::wstring foreign = MakeWideFolder(scratch.Path, L"\u0141\u00f3d\u017a");
    struct TCase {
        std::wstring Name;
        std::optional<std::string> Kept;
    };
    const TCase cases[] = {
        {Wide(chinese), chinese},
        {foreign, ShortName936(foreign)},
        {foreign + L"\\missing", std::nullopt},
    };
    for (const TCase& c : cases) {
        TBareString kept;
        kept.Append("before ");
        SetLastError(NO_ERROR);
        EXPECT_EQ(AppendSystemName(kept, c.Name.c_str()), c.Kept.has_value());
        EXPECT_EQ(std::string(kept.Text()), "before " + c.Kept.value_or("")) << "nothing changed is appended";
        if (!c.Kept)
            EXPECT_EQ(GetLastError(), NameOutside936Error);
    }
}

TEST(BareSystemNameWinTest, WholePathsAndTheWindowsDirectory)
{
    TScratchFolder scratch("bare");
    const std::string chinese = scratch.Dir("临时");
    TBareString full;
    ASSERT_TRUE(BareFullPathName((chinese + "\\..\\临时\\安装.tmp").c_str(), full));
    EXPECT_EQ(std::string(full.Text()), chinese + "\\安装.tmp");

    wchar_t windows[MAX_PATH];
    ASSERT_NE(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
    TBareString dir;
    ASSERT_TRUE(BareWindowsDirectory(dir));
    EXPECT_EQ(std::string(dir.Text()), To936(windows));
}

// TMP, then TEMP, then the Windows directory; a variable whose folder is not
// there, or whose name code page 936 cannot hold and that has no short name,
// is passed over.
TEST(BareSystemWinTest, TheTemporaryFolderMayHaveAChineseName)
{
    TScratchFolder scratch("bare");
    const std::string chinese = scratch.Dir("临时 文件");
    const std::string temp = scratch.Dir("temp");
    const std::wstring foreign = MakeWideFolder(scratch.Path, L"\u0141\u00f3d\u017a");
    const std::wstring missing = Wide(scratch.Path) + L"\\missing";
    wchar_t windows[MAX_PATH];
    ASSERT_NE(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
    struct TCase {
        std::optional<std::wstring> Tmp, Temp;
        std::string Result;
    };
    const TCase cases[] = {
        {Wide(chinese), Wide(temp), chinese + "\\"},
        {Wide(chinese) + L"\\", std::nullopt, chinese + "\\"},
        {foreign, Wide(temp), ShortName936(foreign) + "\\"},
        {foreign + L"\\missing", Wide(temp), temp + "\\"},
        {missing, Wide(chinese), chinese + "\\"},
        {missing, missing, To936(windows) + "\\"},
        {std::nullopt, std::nullopt, To936(windows) + "\\"},
    };
    for (const TCase& c : cases) {
        const TWideVariable tmp(L"TMP", c.Tmp);
        const TWideVariable tempVariable(L"TEMP", c.Temp);
        TBareString dir;
        ASSERT_TRUE(FindTempDir(dir));
        EXPECT_EQ(std::string(dir.Text()), c.Result) << To936(c.Tmp.value_or(L"(unset)"));
    }
}

// The loader's and the stub's way: a program written into a private folder
// of a temporary directory with Chinese in its name, and run from there.
TEST(BareFileApiWinTest, AProgramRunsFromAPrivateFolderInAChineseTemporaryFolder)
{
    TScratchFolder scratch("bare");
    const std::string temp = scratch.Dir("临时 文件") + "\\";
    wchar_t self[MAX_PATH];
    ASSERT_NE(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    const std::string program = FileText(To936(self));
    ASSERT_FALSE(program.empty());
    std::string copyPath;
    {
        TPrivateFolder folder;
        DWORD error = 0;
        ASSERT_TRUE(folder.Make(temp.c_str(), "INS", &error)) << error;
        EXPECT_TRUE(ExistsAsWide(folder.Path()));
        THeldFile copy;
        copyPath = std::string(folder.Path()) + folder.Name();
        ASSERT_TRUE(copy.Write(copyPath.c_str(), reinterpret_cast<const uint8_t*>(program.data()),
                               static_cast<uint32_t>(program.size()), &error))
            << error;
        TBareString command;
        command.Append("\"");
        command.Append(copy.Path());
        command.Append("\" --gtest_list_tests");
        DWORD exitCode = 1;
        bool started = false;
        EXPECT_TRUE(RunAndWait(command.Data(), &exitCode, &error, &started)) << error;
        EXPECT_TRUE(started);
        EXPECT_EQ(exitCode, 0u);
    }
    EXPECT_FALSE(ExistsAsWide(copyPath)) << "the copy and its folder go";
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"临时 文件"});
}

} // namespace
