// The programs' own texts reach the system as wide characters converted from
// code page 936, so that they read right on a system whose ANSI code page is
// another. Run once as the system is here and once with code page 1252
// (LEX_EXPECT_ACP names the code page the run must have).
#include "BareWideWin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <thread>

namespace {

TEST(BareWideWinTest, RunsInTheCodePageItWasMeantFor)
{
    const char* expected = std::getenv("LEX_EXPECT_ACP");
    if (expected)
        EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
    EXPECT_TRUE(UsesWideApi()) << "NT with code page 936";
}

HWND WaitForBox(const wchar_t* caption)
{
    for (int tries = 0; tries < 200; ++tries) {
        if (HWND box = FindWindowW(L"#32770", caption))
            return box;
        Sleep(50);
    }
    return nullptr;
}

std::wstring WideText(HWND window)
{
    wchar_t text[512] = L"";
    GetWindowTextW(window, text, 512);
    return text;
}

TEST(BareWideWinTest, AMessageBoxShowsTheProgramsTextsAsTheyAre)
{
    int answer = 0;
    std::atomic<DWORD> thread{0};
    std::thread shown([&answer, &thread] {
        thread = GetCurrentThreadId();
        answer = ShowMessageBox(nullptr, "现在正要安装 Lexigage V1.02，是否继续?", "Zelkor科技安装程序",
                                MB_YESNO | MB_ICONQUESTION);
    });
    const HWND box = WaitForBox(L"Zelkor科技安装程序");
    if (box) {
        EXPECT_EQ(WideText(GetDlgItem(box, 0xFFFF)), L"现在正要安装 Lexigage V1.02，是否继续?");
        PostMessageW(box, WM_COMMAND, IDYES, 0);
    } else {
        ADD_FAILURE() << "no box with the caption read as wide text";
        PostThreadMessageW(thread, WM_QUIT, 0, 0);
    }
    shown.join();
    if (box)
        EXPECT_EQ(answer, IDYES);
}

TEST(BareWideWinTest, WideTextOfAProgramText)
{
    const TBareWideText wide("安装 Lexigage");
    ASSERT_NE(wide.Text(), nullptr);
    EXPECT_EQ(std::wstring(wide.Text()), L"安装 Lexigage");
}

TEST(BareWideWinTest, BackToTheProgramsCodePageWithQuestionMarksForWhatItCannotHold)
{
    TBareString out;
    const wchar_t* text = L"Łódź 安装";
    AppendInCodePage936(out, text, static_cast<int>(std::wcslen(text)));
    ASSERT_TRUE(out.Complete());
    EXPECT_EQ(std::string(out.Text()), "?ód? 安装");
}

} // namespace
