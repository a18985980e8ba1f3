/*
 * Tests the code page 936 file wrappers with Chinese names under the temporary folder. Each test
 * makes its folders and files through the wrappers and checks them both through the wrappers and
 * directly through the wide system functions. It then removes them again. UseWideApi() is expected
 * to be true, so the tests pass under a system code page other than 936 as well.
 */
#include "FileApiWin.h"
#include "FindFilesWin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "SystemNameWin.h"
#include "TextApiWin.h"

namespace {

std::string TempFolder()
{
    wchar_t temp[MAX_PATH];
    // The wide temp path ends in a backslash, so names are appended to it directly.
    GetTempPathW(MAX_PATH, temp);
    return SystemNameTo936(temp);
}

std::vector<std::string> Names(const std::vector<TFoundFile>& found)
{
    std::vector<std::string> names;
    for (const TFoundFile& file : found)
        names.push_back(file.Name);
    // Sorted, so the order in which the system lists files does not matter.
    std::sort(names.begin(), names.end());
    return names;
}

// Run once as the system is here and once with code page 1252
// (LEX_EXPECT_ACP names the code page the run must have).
TEST(FileApiWin, RunsInTheCodePageItWasMeantFor)
{
    const char* expected = std::getenv("LEX_EXPECT_ACP");
    // Without the variable, only the wide-API check runs.
    if (expected)
        EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
    EXPECT_TRUE(UseWideApi()) << "NT with code page 936";
}

// Chinese names are made, found, moved and removed under the names the
// system shows in wide text, whatever its own code page.
TEST(FileApiWin, ChineseNamesReachTheSystemAsTheyAre)
{
    const std::string folder = TempFolder() + "词汇测试";
    ASSERT_TRUE(CreateDirectory936(folder));
    EXPECT_NE(GetFileAttributesW(WideFrom936(folder).c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);

    const std::string first = folder + "\\排行.txt";
    HANDLE file = CreateFile936(first, GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(Names(FindFiles936(folder + "\\*.txt")), std::vector<std::string>{"排行.txt"});

    // As the GbkText tests note, the second byte of 誠 equals a backslash, so splitting the path
    // byte by byte would cut the name here.
    const std::string second = folder + "\\誠.txt";
    ASSERT_TRUE(MoveFile936(first, second));
    EXPECT_NE(GetFileAttributesW((std::wstring(WideFrom936(folder)) + L"\\誠.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(SetFileAttributes936(second, FILE_ATTRIBUTE_READONLY));
    EXPECT_NE(FileAttributes936(second) & FILE_ATTRIBUTE_READONLY, 0u);
    ASSERT_TRUE(SetFileAttributes936(second, FILE_ATTRIBUTE_NORMAL));

    const std::string copy = TempFileName936(folder, "new");
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.rfind(folder + "\\", 0), 0u) << copy;
    // FALSE lets the copy replace a file already at that name.
    ASSERT_TRUE(CopyFile936(second, copy, FALSE));
    ASSERT_TRUE(MoveFileEx936(copy, first, MOVEFILE_REPLACE_EXISTING));
    // "*" also lists "." and "..". The copy now stands as 排行.txt beside 誠.txt.
    EXPECT_EQ(Names(FindFiles936(folder + "\\*")), (std::vector<std::string>{".", "..", "排行.txt", "誠.txt"}));

    EXPECT_TRUE(DeleteFile936(first));
    EXPECT_TRUE(DeleteFile936(second));
    EXPECT_TRUE(RemoveDirectory936(folder));
    // Once the folder is removed, asking for its attributes reports INVALID_FILE_ATTRIBUTES.
    EXPECT_EQ(FileAttributes936(folder), INVALID_FILE_ATTRIBUTES);
}

// The folder list of the setup engine walks folders by entering them.
TEST(FileApiWin, AChineseFolderIsEnteredAndNamedAsItIs)
{
    // Saved so the test can return there; the folder must not still be current when it is removed.
    const std::string before = CurrentDirectory936();
    ASSERT_FALSE(before.empty());
    const std::string folder = TempFolder() + "进入测试";
    ASSERT_TRUE(CreateDirectory936(folder));
    ASSERT_TRUE(CreateDirectory936(folder + "\\子"));

    ASSERT_TRUE(SetCurrentDirectory936(folder));
    EXPECT_EQ(CurrentDirectory936(), folder);
    // Resolved against the current folder, where "子\.." cancels out to give folder\排行.txt,
    // although no such file was made here.
    EXPECT_EQ(FullPathName936("子\\..\\排行.txt"), folder + "\\排行.txt");
    wchar_t wide[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, wide);
    EXPECT_EQ(To936(wide), folder) << "the system's own current folder";
    EXPECT_FALSE(SetCurrentDirectory936(folder + "\\无此文件夹"));
    EXPECT_EQ(CurrentDirectory936(), folder) << "a failed change keeps the folder";

    ASSERT_TRUE(SetCurrentDirectory936(before));
    EXPECT_TRUE(RemoveDirectory936(folder + "\\子"));
    EXPECT_TRUE(RemoveDirectory936(folder));
}

// The entry's facts come whatever the pattern names: the file itself, the
// folder, or a wildcard; under 1252 the ANSI function would find none.
TEST(FileApiWin, FirstEntryOfChineseNames)
{
    const std::string folder = TempFolder() + "条目测试";
    ASSERT_TRUE(CreateDirectory936(folder));
    const std::string name = folder + "\\排行.txt";
    HANDLE file = CreateFile936(name, GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME written{};
    GetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);

    struct TCase {
        std::string Pattern;
        bool Directory;
    };
    // The three patterns: the file by name, a '?' wildcard standing for 排 as one character, and
    // the folder itself, which reports the directory attribute.
    for (const TCase& c : {TCase{name, false}, TCase{folder + "\\?行.txt", false}, TCase{folder, true}}) {
        const std::optional<TEntryFacts> facts = FirstEntry936(c.Pattern);
        ASSERT_TRUE(facts) << c.Pattern;
        EXPECT_EQ((facts->Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, c.Directory) << c.Pattern;
        if (!c.Directory) {
            // The handle was closed without any writing, so the last-write time still equals the
            // one read at creation.
            EXPECT_EQ(CompareFileTime(&facts->LastWriteTime, &written), 0) << c.Pattern;
        }
    }
    EXPECT_FALSE(FirstEntry936(folder + "\\无此文件.txt"));

    EXPECT_TRUE(DeleteFile936(name));
    EXPECT_TRUE(RemoveDirectory936(folder));
}

TEST(FileApiWin, FindingNothingIsAnEmptyList)
{
    EXPECT_TRUE(FindFiles936(TempFolder() + "无此文件*.none").empty());
}

} // namespace
