/*
 * Tests ProgramMessageBox and the TProgramWindowsAside guard among the suite's windows. A watcher
 * thread records the box while it is up. After the box goes, the tests check that each window's
 * enabled state, its topmost style and the focus are as before.
 */
#include "MessageBoxWin.h"

#include <gtest/gtest.h>

#include "BoxWatchWin.h"
#include "WindowsAsideWin.h"

namespace {

bool IsTopmost(HWND window)
{
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

TEST_F(TBoxTestWindowsSuite, BoxSetsTheOtherWindowsAsideAndPutsThemBack)
{
    // SetUp put the focus in the main window's edit; the guard must give that focus back.
    ASSERT_EQ(GetFocus(), Windows.Edit);
    TBoxSeen seen;
    int answer = ShowAndAnswer([] { return ProgramMessageBox("系统文件出错！！！", "信息", MB_OK); }, IDOK, seen,
                               Windows.StayOnTop);
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(seen.Caption, "信息");
    EXPECT_EQ(seen.Text, "系统文件出错！！！");
    EXPECT_EQ(seen.Icon, nullptr) << "no icon was asked for";
    // The box is owned by the main window, which was active.
    EXPECT_EQ(seen.Owner, Windows.Main);
    EXPECT_FALSE(seen.AnyProgramWindowEnabled);
    EXPECT_FALSE(seen.StayOnTopStillTopmost);
    EXPECT_TRUE(seen.AboveStayOnTop);

    EXPECT_TRUE(IsTopmost(Windows.StayOnTop));
    EXPECT_TRUE(IsWindowEnabled(Windows.Main));
    EXPECT_TRUE(IsWindowEnabled(Windows.StayOnTop));
    EXPECT_TRUE(IsWindowEnabled(Windows.Hidden));
    // A window that was disabled before the box stays disabled afterwards.
    EXPECT_FALSE(IsWindowEnabled(Windows.Disabled));
    EXPECT_EQ(GetFocus(), Windows.Edit);
}

TEST_F(TBoxTestWindowsSuite, NoCaptionShowsTheSystemsOwn)
{
    TBoxSeen seen;
    int answer =
        ShowAndAnswer([] { return ProgramMessageBox("该程序不能运行在Win32s上", nullptr, MB_ICONERROR); }, IDOK, seen);
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(answer, IDOK);
    EXPECT_FALSE(seen.Caption.empty());
    // MB_ICONERROR shows the system's hand icon, the same handle that LoadIconA returns.
    EXPECT_EQ(seen.Icon, LoadIconA(nullptr, IDI_HAND));
}

// The guard on its own, as it serves dialogs other than message boxes.
TEST_F(TBoxTestWindowsSuite, GuardLeavesTheOwnerToTheDialogAndRestoresTheRest)
{
    {
        TProgramWindowsAside aside(Windows.Main);
        EXPECT_TRUE(IsWindowEnabled(Windows.Main));
        // Even the hidden window is disabled; only the owner stays enabled, to be handled by the
        // dialog.
        EXPECT_FALSE(IsWindowEnabled(Windows.StayOnTop));
        EXPECT_FALSE(IsWindowEnabled(Windows.Hidden));
        EXPECT_FALSE(IsTopmost(Windows.StayOnTop));
        // The focus is moved away inside the scope, so the check below shows that the destructor
        // restores the remembered edit.
        SetFocus(Windows.Main);
    }
    EXPECT_TRUE(IsWindowEnabled(Windows.StayOnTop));
    EXPECT_TRUE(IsWindowEnabled(Windows.Hidden));
    EXPECT_FALSE(IsWindowEnabled(Windows.Disabled));
    EXPECT_TRUE(IsTopmost(Windows.StayOnTop));
    EXPECT_EQ(GetFocus(), Windows.Edit);
}

TEST(MessageBoxWithoutWindows, ShowsUnownedBox)
{
    TBoxSeen seen;
    int answer = ShowAndAnswer([] { return ProgramMessageBox("no windows", "Error", MB_OKCANCEL); }, IDCANCEL, seen);
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(answer, IDCANCEL);
    // Without the suite's windows, the box has no owner.
    EXPECT_EQ(seen.Owner, nullptr);
}

} // namespace
