// The side windows made for real under Wine: what they show, and what their
// buttons hand back to the test window.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AddtopForm.h"
#include "HiForm.h"
#include "InfoForm.h"
#include "InfoTexts.h"
#include "PhbForm.h"
#include "ProgramState.h"

namespace {

// Reads at most 4095 bytes of a window's ANSI text; longer text comes back cut short.
std::string WindowText(HWND window)
{
    char text[4096] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Finds the control by its dialog ID under the form's window, so the ID must be unique there.
std::string ControlText(const TForm& form, int id)
{
    return WindowText(GetDlgItem(form.Handle(), id));
}

// The client rectangle starts at 0,0, so its right and bottom are the width and height.
SIZE ClientSize(const TForm& form)
{
    RECT rect;
    GetClientRect(form.Handle(), &rect);
    return {rect.right, rect.bottom};
}

// Waits on its own thread for a message box with the given caption, notes
// its text and presses OK, as a user would.
class TMessageBoxAnswerer {
public:
    // Thread_ is declared last, so Caption_, Stop_ and Text_ are built before the thread starts
    // reading them.
    explicit TMessageBoxAnswerer(std::string caption) : Caption_(std::move(caption)), Thread_([this] { Answer(); }) {}
    ~TMessageBoxAnswerer()
    {
        // Stops the search and waits, so the thread never outlives the members it writes.
        Stop_ = true;
        Thread_.join();
    }
    // The text of the box once answered; empty if none came.
    std::string Text()
    {
        Stop_ = true;
        Thread_.join();
        // Swaps in a finished no-op thread so the destructor's join still has something joinable.
        // Joining a std::thread that is not joinable would throw.
        Thread_ = std::thread([] {});
        return Text_;
    }

private:
    void Answer()
    {
        // The deadline ends the search even when no box ever appears, so the test cannot hang
        // here.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!Stop_ && std::chrono::steady_clock::now() < deadline) {
            // Message boxes are standard dialogs of class #32770, looked up here by their caption.
            HWND box = FindWindowA("#32770", Caption_.c_str());
            if (box) {
                char text[1024] = "";
                GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                Text_ = text;
                // Posted rather than sent, so this thread never waits on the thread that runs the
                // box's modal loop.
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(20);
        }
    }

    std::string Caption_;
    // Written by the test thread and read by the searching thread, hence atomic.
    std::atomic<bool> Stop_{false};
    std::string Text_;
    std::thread Thread_;
};

// A directory of its own for the leaderboard file, as the program directory.
class TProgramDir {
public:
    TProgramDir()
    {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        // The process ID and test name make each test's directory distinct, so runs never share a
        // leaderboard file.
        Path = std::string(base) + "lexside" + std::to_string(GetCurrentProcessId()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        CreateDirectoryA(Path.c_str(), nullptr);
        // Pointing the shared program state here makes the leaderboard form read and write phb.txt
        // in this directory.
        ProgramState().ProgramDir = Path;
    }
    ~TProgramDir()
    {
        // The file goes first because RemoveDirectoryA only removes an empty directory.
        DeleteFileA(Leaderboard().c_str());
        RemoveDirectoryA(Path.c_str());
    }
    std::string Leaderboard() const { return Path + "\\phb.txt"; }
    // The temporary stream is flushed and closed at the end of the statement, before any form
    // reads the file.
    void WriteLeaderboard(const std::string& bytes) const { std::ofstream(Leaderboard(), std::ios::binary) << bytes; }
    std::string ReadLeaderboard() const
    {
        std::ifstream in(Leaderboard(), std::ios::binary);
        // Read in binary so the CRLF pairs come back as written.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string Path;
};

void Click(HWND button)
{
    SendMessageA(button, BM_CLICK, 0, 0);
}

} // namespace

TEST(PromptWindow, ShowsThePromptLinesAndClosesWithItsButton)
{
    auto form = CreateForm<TtestForm3>();
    EXPECT_EQ(WindowText(form->Handle()), "提示您");
    EXPECT_EQ(ClientSize(*form).cx, 354);
    EXPECT_EQ(ClientSize(*form).cy, 126);
    EXPECT_EQ(form->Color(), RGB(229, 229, 255));
    EXPECT_EQ(ControlText(*form, idHiButton1), "确    定");

    ProgramState().PromptLine1 = "请先选择完所有的词汇";
    // With the second line empty, the form's third label must show nothing.
    ProgramState().PromptLine2.clear();
    form->Show();
    EXPECT_EQ(ControlText(*form, idHiLabel1), "请先选择完所有的词汇");
    EXPECT_EQ(ControlText(*form, idHiLabel3), "");

    // The button hides the window rather than destroying it, so the same form is shown again
    // below.
    Click(GetDlgItem(form->Handle(), idHiButton1));
    EXPECT_FALSE(IsWindowVisible(form->Handle()));

    ProgramState().PromptLine1 = "获得一个很粗糙的估计量为：3600";
    ProgramState().PromptLine2 = "您可以继续测试以获得较为精确估计";
    form->Show();
    EXPECT_EQ(ControlText(*form, idHiLabel1), "获得一个很粗糙的估计量为：3600");
    EXPECT_EQ(ControlText(*form, idHiLabel3), "您可以继续测试以获得较为精确估计");
}

TEST(LeaderboardWindow, ShowsTheLoadedEntriesAndLeavesEmptySlotsBlank)
{
    TProgramDir dir;
    // Entries are pairs of lines, a name and then its estimate, each ending in CRLF.
    dir.WriteLeaderboard("\xD5\xC5\xC8\xFD\r\n8765\r\nTom\r\n4000\r\n");
    auto form = CreateForm<TtestForm5>();
    EXPECT_EQ(WindowText(form->Handle()), "最新排行榜");
    EXPECT_EQ(ClientSize(*form).cx, 288);
    EXPECT_EQ(ClientSize(*form).cy, 301);

    form->Show();
    EXPECT_EQ(ControlText(*form, idPhbChampionLabel), "我是冠军");
    // Name labels sit at idPhbLabel + position and estimates at idPhbLabel + 11 + position.
    // Position 1's estimate is therefore +12 and position 2's is +13.
    EXPECT_EQ(ControlText(*form, idPhbLabel + 1), "\xD5\xC5\xC8\xFD");
    EXPECT_EQ(ControlText(*form, idPhbLabel + 12), "8765");
    EXPECT_EQ(ControlText(*form, idPhbLabel + 2), "Tom");
    EXPECT_EQ(ControlText(*form, idPhbLabel + 13), "4000");
    EXPECT_EQ(ControlText(*form, idPhbPosition + 2), "2");
    EXPECT_EQ(ControlText(*form, idPhbPosition + 10), "10");
    // Only two entries were loaded, so positions 3 to 10 keep blank names and estimates.
    for (int position = 3; position <= 10; ++position) {
        EXPECT_EQ(ControlText(*form, idPhbLabel + position), "") << position;
        EXPECT_EQ(ControlText(*form, idPhbLabel + 11 + position), "") << position;
    }
}

TEST(LeaderboardWindow, AnInsertedEntryIsSavedAndShown)
{
    TProgramDir dir;
    dir.WriteLeaderboard("Tom\r\n4000\r\n");
    auto form = CreateForm<TtestForm5>();
    form->InsertEntry("Ann", 5000);
    // The larger estimate goes in above the existing one, and the file is rewritten at once.
    EXPECT_EQ(dir.ReadLeaderboard(), "Ann\r\n5000\r\nTom\r\n4000\r\n");
    form->Show();
    EXPECT_EQ(ControlText(*form, idPhbLabel + 1), "Ann");
    EXPECT_EQ(ControlText(*form, idPhbLabel + 2), "Tom");
    EXPECT_EQ(ControlText(*form, idPhbLabel + 13), "4000");
}

TEST(LeaderboardWindow, AFileThatCannotBeReadIsReportedAndLeftAlone)
{
    TProgramDir dir;
    dir.WriteLeaderboard("Tom\r\n4000\r\n");
    // Share mode 0 denies every other open until the handle is closed, so the form can neither
    // load nor save.
    HANDLE lock = CreateFileA(dir.Leaderboard().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);

    TMessageBoxAnswerer loadError("信息");
    auto form = CreateForm<TtestForm5>();
    std::string text = loadError.Text();
    // rfind from position 0 only matches at the start, so this checks the message begins with the
    // path line.
    EXPECT_EQ(text.rfind("无法读取文件 " + dir.Leaderboard() + "\r\n", 0), 0u) << text;

    TMessageBoxAnswerer saveError("信息");
    form->InsertEntry("Ann", 5000);
    EXPECT_FALSE(saveError.Text().empty());
    form->Show();
    // The failed save still leaves the new entry in the form's list in memory.
    EXPECT_EQ(ControlText(*form, idPhbLabel + 1), "Ann");

    CloseHandle(lock);
    // Once unlocked, the file still holds only what was written before the form opened.
    EXPECT_EQ(dir.ReadLeaderboard(), "Tom\r\n4000\r\n");
}

TEST(AddEntryDialog, ShowsTheEstimateAndTheLastNameAndTakesATrimmedName)
{
    auto form = CreateForm<TtestForm6>();
    EXPECT_EQ(WindowText(form->Handle()), "加入排行榜");
    EXPECT_EQ(ClientSize(*form).cx, 348);
    EXPECT_EQ(ClientSize(*form).cy, 126);
    EXPECT_EQ(ControlText(*form, idAddtopButton1), "加入排行榜");
    EXPECT_EQ(ControlText(*form, idAddtopButton2), "取    消");

    ProgramState().LeaderboardEstimate = 4321;
    ProgramState().LeaderboardName = "Ann";
    form->Show();
    EXPECT_EQ(ControlText(*form, idAddtopLabel1), "4321");
    EXPECT_EQ(ControlText(*form, idAddtopEdit1), "Ann");
    EXPECT_EQ(GetFocus(), GetDlgItem(form->Handle(), idAddtopEdit1));
    // Preset to values EM_GETSEL cannot both return here, so the checks prove the message wrote
    // them.
    DWORD selectionStart = 1, selectionEnd = 0;
    SendMessageA(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
                 reinterpret_cast<LPARAM>(&selectionEnd));
    EXPECT_EQ(selectionStart, 0u);
    // A selection from 0 to 3 covers the whole three-letter name, ready to be typed over.
    EXPECT_EQ(selectionEnd, 3u);

    // Spaces on both sides check that the name stored is trimmed.
    SetDlgItemTextA(form->Handle(), idAddtopEdit1, "  \xD5\xC5\xC8\xFD  ");
    TMessageBoxAnswerer reminder("信息");
    Click(GetDlgItem(form->Handle(), idAddtopButton1));
    EXPECT_EQ(reminder.Text(), "注意：如果您还想要更加准确的值，可以继续测试！");
    EXPECT_EQ(ProgramState().LeaderboardName, "\xD5\xC5\xC8\xFD");
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

TEST(AddEntryDialog, CancelClearsTheNameAndTheCloseBoxKeepsIt)
{
    auto form = CreateForm<TtestForm6>();
    ProgramState().LeaderboardName = "Ann";

    form->Show();
    SetDlgItemTextA(form->Handle(), idAddtopEdit1, "Bob");
    TMessageBoxAnswerer onClose("信息");
    // Closing the window shows the same reminder but leaves the stored name as it was, discarding
    // the edit.
    SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(onClose.Text(), "注意：如果您还想要更加准确的值，可以继续测试！");
    EXPECT_EQ(ProgramState().LeaderboardName, "Ann");

    form->Show();
    TMessageBoxAnswerer onCancel("信息");
    // Cancel empties the stored name after its message.
    Click(GetDlgItem(form->Handle(), idAddtopButton2));
    EXPECT_FALSE(onCancel.Text().empty());
    EXPECT_EQ(ProgramState().LeaderboardName, "");

    form->Show();
    // A name of spaces only trims to nothing and is stored as empty.
    SetDlgItemTextA(form->Handle(), idAddtopEdit1, "   ");
    TMessageBoxAnswerer onBlank("信息");
    Click(GetDlgItem(form->Handle(), idAddtopButton1));
    EXPECT_FALSE(onBlank.Text().empty());
    EXPECT_EQ(ProgramState().LeaderboardName, "");
}

BOOL CALLBACK CollectControlId(HWND control, LPARAM ids)
{
    // The LPARAM carries the vector. Returning TRUE keeps the enumeration going through every
    // child and descendant.
    reinterpret_cast<std::vector<int>*>(ids)->push_back(GetDlgCtrlID(control));
    return TRUE;
}

// Owner-drawn controls are told apart by their IDs; one without would never
// be drawn, and the UI driver finds controls by them.
TEST(SideWindows, EveryControlHasAnIdOfItsOwn)
{
    TProgramDir dir;
    // Releasing into TFormPtr<TForm> lets the four different form types share one vector.
    std::vector<TFormPtr<TForm>> forms;
    forms.emplace_back(CreateForm<TtestForm3>().release());
    forms.emplace_back(CreateForm<TtestForm4>().release());
    forms.emplace_back(CreateForm<TtestForm5>().release());
    forms.emplace_back(CreateForm<TtestForm6>().release());
    for (const auto& form : forms) {
        std::vector<int> ids;
        EnumChildWindows(form->Handle(), CollectControlId, reinterpret_cast<LPARAM>(&ids));
        ASSERT_FALSE(ids.empty()) << form->Name;
        std::set<int> distinct(ids.begin(), ids.end());
        EXPECT_EQ(distinct.size(), ids.size()) << form->Name;
        // ID 0 counts as no ID at all.
        EXPECT_EQ(distinct.count(0), 0u) << form->Name;
    }
}

TEST(InformationWindow, SixTabsOpeningOnTheProductPage)
{
    auto form = CreateForm<TtestForm4>();
    EXPECT_EQ(WindowText(form->Handle()), "信息");
    EXPECT_EQ(ClientSize(*form).cx, 588);
    EXPECT_EQ(ClientSize(*form).cy, 386);

    HWND tabs = GetDlgItem(form->Handle(), idInfoPageControl);
    // The tab count and opening page come from the shared info-page table.
    ASSERT_EQ(TabCtrl_GetItemCount(tabs), InfoPageCount);
    EXPECT_EQ(TabCtrl_GetCurSel(tabs), InfoStartPage);
    for (int k = 0; k < InfoPageCount; ++k) {
        char caption[64] = "";
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption;
        // The buffer size is given so longer captions are cut rather than overrunning.
        item.cchTextMax = sizeof caption;
        SendMessageA(tabs, TCM_GETITEMA, k, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(caption, InfoPages[k].Caption);

        // Each page's sheet is a child of the tab control with ID idInfoSheet + k + 1, and its
        // memo is a child of the sheet with idInfoMemo + k + 1.
        HWND sheet = GetDlgItem(tabs, idInfoSheet + k + 1);
        HWND memo = GetDlgItem(sheet, idInfoMemo + k + 1);
        ASSERT_TRUE(memo) << k;
        EXPECT_EQ(WindowText(memo), InfoPages[k].Text);
        const LONG style = GetWindowLongA(memo, GWL_STYLE);
        EXPECT_TRUE(style & ES_READONLY) << k;
        // Only the first three pages' memos carry a vertical scroll bar.
        EXPECT_EQ((style & WS_VSCROLL) != 0, k < 3) << k;
    }
    form->Show();
    for (int k = 0; k < InfoPageCount; ++k)
        EXPECT_EQ(IsWindowVisible(GetDlgItem(tabs, idInfoSheet + k + 1)) != 0, k == InfoStartPage) << k;
}
