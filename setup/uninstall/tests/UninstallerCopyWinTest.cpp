// The stub's temporary copy of the uninstaller, against real files.
#include "UninstallerCopyWin.h"

#include <gtest/gtest.h>

#include "CmnFunc2Win.h"
#include "ScratchFolderWin.h"

namespace {

class UninstallerCopy : public ::testing::Test {
protected:
    void SetUp() override { SetEnvironmentVariableA("TMP", Temp.Path.c_str()); }
    void TearDown() override { SetEnvironmentVariableA("TMP", nullptr); }

    TScratchFolder Temp{"uncopy-tmp"};
    TScratchFolder Source{"uncopy-src"};
};

TEST_F(UninstallerCopy, CopyCannotBeChangedOrDeletedWhileHeldAndGoesAfterwards)
{
    std::string program = Source.File("UNINST0.000", "MZ uninstaller");
    std::string copyPath;
    {
        TUninstallerCopy copy(program);
        copyPath = copy.Path();
        EXPECT_EQ(FileText(copyPath), "MZ uninstaller");
        EXPECT_EQ(copyPath.find(WithBackslash(Temp.Path) + "UN-"), 0u) << copyPath;
        HANDLE writer = CreateFileA(copyPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(writer, INVALID_HANDLE_VALUE) << "opened for writing while the stub holds it";
        if (writer != INVALID_HANDLE_VALUE)
            CloseHandle(writer);
        EXPECT_FALSE(DeleteFileA(copyPath.c_str())) << "deleted while the stub holds it";
        HANDLE reader =
            CreateFileA(copyPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(reader, INVALID_HANDLE_VALUE) << "the system must still be able to read it to start it";
        CloseHandle(reader);
    }
    EXPECT_EQ(Temp.Entries(), std::vector<std::string>{});
}

TEST_F(UninstallerCopy, FailedCopyLeavesNoTemporaryFile)
{
    std::string program = Source.File("UNINST0.000", "MZ uninstaller");
    HANDLE locked = CreateFileA(program.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    try {
        TUninstallerCopy copy(program);
        ADD_FAILURE() << "copied a file nobody may read";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()).find("Error creating temporary file.\r\n\r\nError "), 0u) << error.what();
    }
    CloseHandle(locked);
    EXPECT_EQ(Temp.Entries(), std::vector<std::string>{});
}

} // namespace
