// The stub's copy of the uninstaller, against real files.
#include "UninstallerCopyWin.h"

#include <gtest/gtest.h>

#include <string>

#include "CmnFunc2Win.h"
#include "EnvironmentSettingWin.h"
#include "ScratchFolderWin.h"
#include "StubCommandLine.h"

namespace {

// Each test gets fresh scratch folders and points TMP at Temp, so anything the copy creates lands
// in Temp, where the test can check that it is gone afterwards. TmpVariable reads Temp.Path, so
// Temp must be declared before it.
class UninstallerCopy : public ::testing::Test {
protected:
    TScratchFolder Temp{"uncopy-tmp"};
    TScratchFolder Source{"uncopy-src"};
    TEnvironmentSetting TmpVariable{"TMP", Temp.Path};
};

TEST_F(UninstallerCopy, CopyInAFolderOfItsOwnCannotBeChangedOrDeletedWhileHeldAndGoesAfterwards)
{
    std::string program = Source.File("UNINST0.000", "MZ uninstaller");
    std::string copyPath;
    {
        // The copy lives only inside this block; the final check of Temp relies on its destruction
        // at the closing brace.
        TUninstallerCopy copy;
        const char* failedText = nullptr;
        DWORD error = 0;
        ASSERT_TRUE(copy.Make(program.c_str(), &failedText, &error)) << failedText << " " << error;
        copyPath = copy.Path();
        EXPECT_EQ(FileText(copyPath), "MZ uninstaller");
        // UN-….TMP\UN-….TMP: the folder and the copy share their name.
        const std::string inTemp = copyPath.substr(WithBackslash(Temp.Path).size());
        EXPECT_EQ(copyPath.find(WithBackslash(Temp.Path) + "UN-"), 0u) << copyPath;
        // A backslash is found only when the copy sits one folder below Temp.
        const size_t slash = inTemp.find('\\');
        ASSERT_NE(slash, std::string::npos) << copyPath;
        EXPECT_EQ(inTemp.substr(0, slash), inTemp.substr(slash + 1));
        // Asks for write access while sharing both read and write, so the open fails only if the
        // copy's holder denies write sharing.
        HANDLE writer = CreateFileA(copyPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(writer, INVALID_HANDLE_VALUE) << "opened for writing while the stub holds it";
        if (writer != INVALID_HANDLE_VALUE)
            CloseHandle(writer);
        EXPECT_FALSE(DeleteFileA(copyPath.c_str())) << "deleted while the stub holds it";
        // Opening with FILE_SHARE_READ alone succeeds only if no open handle has write access, so
        // this also shows the holder opened the file read-only.
        HANDLE reader =
            CreateFileA(copyPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(reader, INVALID_HANDLE_VALUE) << "the system must still be able to read it to start it";
        CloseHandle(reader);
    }
    // Once the copy is destroyed, Temp must hold no entries: neither the copy nor its folder.
    EXPECT_EQ(Temp.Entries(), std::vector<std::string>{});
}

TEST_F(UninstallerCopy, FailedCopyLeavesNothingBehind)
{
    std::string program = Source.File("UNINST0.000", "MZ uninstaller");
    // Share mode 0 makes every other open of the source fail with ERROR_SHARING_VIOLATION, so Make
    // fails at the copy step.
    HANDLE locked = CreateFileA(program.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    {
        TUninstallerCopy copy;
        const char* failedText = nullptr;
        DWORD error = 0;
        EXPECT_FALSE(copy.Make(program.c_str(), &failedText, &error)) << "copied a file nobody may read";
        EXPECT_STREQ(failedText, CopyFailedText);
        EXPECT_EQ(error, DWORD{ERROR_SHARING_VIOLATION});
    }
    CloseHandle(locked);
    // The failed Make must leave no half-made folder or copy in Temp.
    EXPECT_EQ(Temp.Entries(), std::vector<std::string>{});
}

} // namespace
