// The end of setup on a real disk: what was marked goes, and a file still
// in use goes at the next restart instead of staying behind.
#include "CleanupWin.h"

#include <gtest/gtest.h>

#include "CmnFunc2Win.h"
#include "RestartReplaceWin.h"
#include "ScratchFolderWin.h"
#include "SetupState.h"

namespace {

TEST(CleanupWin, AFileInUseIsDeletedAtTheNextRestart)
{
    ASSERT_TRUE(IsWinNT());
    TScratchFolder folder("cleanup");
    const std::string done = folder.File("done.tmp");
    const std::string busy = folder.File("busy.tmp");
    HANDLE held = CreateFileA(busy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    SetupState().DeleteAfterInstallFiles = {done, busy};

    CleanUpAfterSetup();
    CloseHandle(held);

    EXPECT_FALSE(PathExists(done));
    EXPECT_FALSE(NamesPendingRename(done));
    EXPECT_TRUE(PathExists(busy)) << "the test holds it open";
    EXPECT_TRUE(NamesPendingRename(busy));
    EXPECT_TRUE(SetupState().DeleteAfterInstallFiles.empty());
    CancelReplaceOnRestart(busy);
    EXPECT_FALSE(NamesPendingRename(busy));
}

} // namespace
