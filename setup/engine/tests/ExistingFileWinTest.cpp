// What an existing file says of itself, read through its name as the
// installation gives it (code page 936), whatever the system's code page.
#include "ExistingFileWin.h"

#include <gtest/gtest.h>

#include <vector>

#include "CmnFunc2Win.h"
#include "FileApiWin.h"
#include "ScratchFolderWin.h"
#include "TextApiWin.h"

namespace {

// The version the system reads from the file through its wide name.
VS_FIXEDFILEINFO FixedVersionOf(const std::string& path)
{
    // The name is converted from code page 936 to wide text so that the Chinese name reaches the
    // wide version API intact, whatever the system code page is.
    const TWideText wide = WideFrom936(path);
    DWORD handle = 0;
    // A failed size query gives 0, which leaves the block empty, and the check below then returns
    // an all-zero result.
    std::vector<char> block(GetFileVersionInfoSizeW(wide.c_str(), &handle));
    void* value = nullptr;
    UINT length = 0;
    // The sub-block "\\" is the root of the version data, whose value is the fixed file info; any
    // failed step gives a zeroed structure instead.
    if (block.empty() || !GetFileVersionInfoW(wide.c_str(), handle, static_cast<DWORD>(block.size()), block.data()) ||
        !VerQueryValueW(block.data(), L"\\", &value, &length))
        return {};
    return *static_cast<const VS_FIXEDFILEINFO*>(value);
}

TEST(ExistingFile, VersionTimeAndReadOnlyOfPlainAndChineseNames)
{
    for (const char* name : {"shared.dll", "词汇库.dll"}) {
        SCOPED_TRACE(name);
        // The folder name holds Chinese characters too, so even "shared.dll" goes through a path
        // that needs code page 936.
        TScratchFolder folder("existing-词汇");
        const std::string path = folder.Path + "\\" + name;
        // version.dll is copied because it carries a version resource; TRUE makes the copy fail if
        // the name already exists.
        ASSERT_TRUE(CopyFile936(SystemDir() + "\\version.dll", path, TRUE));
        ASSERT_TRUE(SetFileAttributes936(path, FILE_ATTRIBUTE_READONLY));
        const VS_FIXEDFILEINFO expected = FixedVersionOf(path);
        // A zero version here would mean the reference read failed, and the equality checks below
        // would then prove nothing.
        ASSERT_NE(expected.dwFileVersionMS | expected.dwFileVersionLS, 0u);

        const TExistingFile file = ReadExistingFile(path);
        EXPECT_TRUE(file.HasVersion);
        EXPECT_EQ(file.VersionMS, expected.dwFileVersionMS);
        EXPECT_EQ(file.VersionLS, expected.dwFileVersionLS);
        EXPECT_TRUE(file.HasTime);
        EXPECT_NE(file.LocalTime, 0u);
        EXPECT_TRUE(file.ReadOnly);
        // The read-only flag is cleared before the folder goes out of scope at the end of the
        // iteration.
        SetFileAttributes936(path, FILE_ATTRIBUTE_NORMAL);
    }
}

TEST(ExistingFile, AFolderOrAMissingNameGivesNothing)
{
    TScratchFolder folder("existing-词汇");
    // Both the folder itself and a name that does not exist must report neither a version nor a
    // time.
    for (const std::string& path : {folder.Path, folder.Path + "\\无此文件.dll"}) {
        const TExistingFile file = ReadExistingFile(path);
        EXPECT_FALSE(file.HasVersion) << path;
        EXPECT_FALSE(file.HasTime) << path;
    }
}

} // namespace
