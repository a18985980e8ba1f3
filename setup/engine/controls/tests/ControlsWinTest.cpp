// The engine's directory list, drive box, path label and gauge on real
// folders and drives under Wine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CmnFunc2Win.h"
#include "DataFile.h"
#include "LabelWin.h"
#include "MbcsText.h"
#include "Msgs.h"
#include "NewDirListWin.h"
#include "NewDriveComboWin.h"
#include "NewGaugeWin.h"
#include "NewPathLabelWin.h"
#include "PumpWin.h"
#include "SelDirWin.h"
#include "TimerWin.h"

namespace {

TFormDesign Design()
{
    TFormDesign design;
    design.Name = "ControlsForm";
    design.Caption = "控件";
    design.BorderStyle = TBorderStyle::Dialog;
    design.Bounds = {0, 0, 400, 300};
    return design;
}

// Test host that links the drive box to the folder list the way the dialog does. Changes records
// every directory that OnChange reports, so a test can count the events a call fires.
class TControlsForm : public TForm {
public:
    TControlsForm() : TForm(Design())
    {
        Drives.SetDirList(&Dirs);
        Dirs.OnChange = [this](TComponent&) { Changes.push_back(Dirs.Directory()); };
    }
    TNewDirectoryListBox Dirs{*this, "DirList", 101, {8, 8, 250, 150}};
    TNewDriveComboBox Drives{*this, "DriveList", 102, {8, 170, 250, 200}};
    TNewPathLabel Path{*this, "PathLabel", 103, {8, 200, 120, 16}};
    TNewGauge Gauge{*this, "Gauge", {8, 230, 204, 24}};
    std::vector<std::string> Changes;
};

// Copies every row of a list so that whole lists can be compared in one expectation.
std::vector<std::string> Items(const TCustomList& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Item(i));
    return items;
}

// A folder tree of this test, removed afterwards.
class DirListTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps concurrent runs apart. The subfolders mix letter case
        // and include a double-byte name.
        Root = WithBackslash(TempDir()) + "engine-controls-" + std::to_string(GetCurrentProcessId());
        for (const char* dir : {"", "\\Beta", "\\alpha", "\\alpha\\Inner", "\\GAMMA", "\\誠"})
            ASSERT_TRUE(CreateDirectoryA((Root + dir).c_str(), nullptr)) << dir;
        // Only the file's existence matters, so its handle is closed at once.
        CloseHandle(CreateFileA((Root + "\\file.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    }
    void TearDown() override
    {
        // The list makes the selected folder current, which is checked below, so the tree is left
        // before it is deleted.
        SetCurrentDirectoryA("C:\\");
        DeleteDirTree(Root);
    }
    std::string Root;
};

TEST_F(DirListTest, ShowsTheTreeOfAPath)
{
    auto form = CreateForm<TControlsForm>();
    form->Dirs.SelectPath(Root);
    EXPECT_EQ(form->Dirs.Directory(), Root);
    // One SelectPath fires exactly one change.
    EXPECT_EQ(form->Changes, std::vector<std::string>{Root});
    std::vector<std::string> items = Items(form->Dirs);
    // Root, ancestors, the folder, then its subfolders in name order.
    ASSERT_GE(items.size(), 5u);
    EXPECT_EQ(items.front(), "C:\\");
    // Subfolders sort without regard to case: alpha, Beta, GAMMA, then 誠.
    EXPECT_EQ(std::vector<std::string>(items.end() - 4, items.end()),
              (std::vector<std::string>{"alpha", "Beta", "GAMMA", "誠"}));
    EXPECT_EQ(form->Dirs.ItemData(static_cast<int>(items.size()) - 1), dkSubfolder);
    // The selected row shows only the last component of the folder.
    EXPECT_EQ(form->Dirs.Item(form->Dirs.ItemIndex()), Root.substr(Root.rfind('\\') + 1));
    EXPECT_EQ(form->Dirs.ItemData(form->Dirs.ItemIndex()), dkCurrent);
    // The current directory follows the list.
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    EXPECT_EQ(std::string(current), Root);
}

TEST_F(DirListTest, OpeningARowWalksTheTree)
{
    auto form = CreateForm<TControlsForm>();
    form->Dirs.SelectPath(Root);
    // With the order checked above, alpha is fourth from the end.
    const int alpha = form->Dirs.Count() - 4;
    form->Dirs.SetItemIndex(alpha);
    form->Dirs.OpenSelected();
    EXPECT_EQ(form->Dirs.Directory(), Root + "\\alpha");
    // The double-byte folder, whose name ends in the byte of a backslash.
    form->Dirs.SelectPath(Root + "\\誠");
    EXPECT_EQ(form->Dirs.Directory(), Root + "\\誠");
    // Row 0 is the root.
    form->Dirs.SetItemIndex(0);
    form->Dirs.OpenSelected();
    EXPECT_EQ(form->Dirs.Directory(), "C:\\");
    // After moving to the root, row 0 itself becomes the current row.
    EXPECT_EQ(form->Dirs.ItemData(0), dkCurrent);
}

TEST_F(DirListTest, AMissingFolderFailsAndTheListStays)
{
    auto form = CreateForm<TControlsForm>();
    form->Dirs.SelectPath(Root);
    const std::vector<std::string> before = Items(form->Dirs);
    EXPECT_THROW(form->Dirs.SelectPath(Root + "\\missing\\deeper"), EInOutError);
    EXPECT_THROW(form->Dirs.SelectPath(Root + "\\missing"), EInOutError);
    // After a failed SelectPath, neither the directory nor the rows have changed.
    EXPECT_EQ(form->Dirs.Directory(), Root);
    EXPECT_EQ(Items(form->Dirs), before);
    // A file names its folder.
    form->Dirs.SelectPath(Root + "\\alpha");
    form->Dirs.SelectPath(Root + "\\file.txt");
    EXPECT_EQ(form->Dirs.Directory(), Root);
}

TEST(DriveCombo, ListsTheDrivesAndMovesTheList)
{
    auto form = CreateForm<TControlsForm>();
    const std::vector<std::string> drives = Items(form->Drives);
    ASSERT_GE(drives.size(), 2u);
    // Rows read in lower case by default, with a space after the colon before the label.
    EXPECT_EQ(drives.front().substr(0, 3), "c: ");
    EXPECT_EQ(drives.back().substr(0, 2), "z:");
    form->Drives.SetDrive('Z');
    // Drive answers in the list's text case: lower here, upper after SetTextCase below.
    EXPECT_EQ(form->Drives.Drive(), 'z');
    // The drive's current directory, in the case the system gives it.
    EXPECT_EQ(AnsiUpperCase(form->Dirs.Directory().substr(0, 2)), "Z:");
    EXPECT_EQ(form->Drives.Item(form->Drives.ItemIndex()).substr(0, 2), "z:");
    // A drive that does not exist: the error passes on, nothing changes.
    EXPECT_THROW(form->Drives.SetDrive('q'), EInOutError);
    EXPECT_EQ(form->Drives.Drive(), 'z');
    EXPECT_EQ(AnsiUpperCase(form->Dirs.Directory().substr(0, 2)), "Z:");
    form->Drives.SetTextCase(TNewTextCase::tcUpperCase);
    EXPECT_EQ(form->Drives.Item(0).substr(0, 3), "C: ");
    EXPECT_EQ(form->Drives.Drive(), 'Z');
}

TEST(PathLabel, ShortensToItsWidth)
{
    auto form = CreateForm<TControlsForm>();
    form->Path.SetCaption("C:\\Program Files\\Kestrum\\Lexmeter\\Data\\kestrum.dat");
    const std::string shown = form->Path.ShownText();
    EXPECT_EQ(shown.substr(0, 7), "C:\\...\\");
    EXPECT_EQ(shown.substr(shown.size() - 11), "kestrum.dat");
    form->Path.SetCaption("short.txt");
    EXPECT_EQ(form->Path.ShownText(), "short.txt");
}

// Paints the form's client area into an off-screen bitmap the size of the form and reads one
// pixel. The gauge's colours are checked this way. The GDI objects are released in reverse order
// of creation.
COLORREF PixelAfterPaint(TControlsForm& form, int x, int y)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 300);
    HGDIOBJ old = SelectObject(dc, bitmap);
    form.PaintClientBackground(dc);
    const COLORREF pixel = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixel;
}

TEST(Gauge, BarAndTextColours)
{
    auto form = CreateForm<TControlsForm>();
    TNewGauge& gauge = form->Gauge;
    gauge.SetProgress(50);
    EXPECT_EQ(gauge.Range().Text(), "50 %");
    // Inner area 200 wide from x 10: the bar covers its left half.
    EXPECT_EQ(PixelAfterPaint(*form, 12, 233), RGB(0, 0, 128));
    EXPECT_EQ(PixelAfterPaint(*form, 205, 233), RGB(255, 255, 255));
    gauge.SetMaxValue(50);
    // With the maximum at 50 and progress at 50, the bar fills the whole width.
    EXPECT_EQ(PixelAfterPaint(*form, 205, 233), RGB(0, 0, 128));
    gauge.SetMinValue(50);
    EXPECT_EQ(gauge.Range().Text(), "0 %");
    // After this call the text reads 0 % and the bar no longer reaches x 12.
    EXPECT_EQ(PixelAfterPaint(*form, 12, 233), RGB(255, 255, 255));
}

} // namespace

namespace {

// Presses a button of the modal window once it is shown.
void WhenShown(TTimer& timer, const std::function<bool()>& action)
{
    // Runs the action on each tick until it returns true, then stops the timer. The timer is
    // captured by reference, so it must outlive the modal loop.
    timer.OnTimer = [&timer, action](TComponent&) {
        if (action())
            timer.SetEnabled(false);
    };
}

TEST_F(DirListTest, DirectoryDialogReturnsTheEditedText)
{
    auto form = CreateForm<TSelDirForm>();
    form->DirList.SelectPath(Root);
    EXPECT_EQ(form->DirEdit.Text(), Root);
    EXPECT_EQ(form->Caption(), "选择路径");
    TTimer timer("typist", 20, true);
    WhenShown(timer, [&] {
        // Waits until ShowModal's loop is running, so the edit and the click happen inside it.
        if (!form->Modal())
            return false;
        // A folder that does not exist is returned all the same.
        form->DirEdit.SetText("D:\\不存在\\Disk2");
        // BM_CLICK runs OK's handler, which sets Accepted and closes the form.
        SendMessageA(form->OKButton.Handle(), BM_CLICK, 0, 0);
        return true;
    });
    form->ShowModal();
    EXPECT_TRUE(form->Accepted());
    EXPECT_EQ(form->DirEdit.Text(), "D:\\不存在\\Disk2");
}

TEST(DirectoryDialog, ShellBrowserCancelled)
{
    std::string path = "C:\\";
    TTimer timer("canceller", 50, true);
    WhenShown(timer, [] {
        // "#32770" is the standard dialog window class. Only a window of this thread counts, and
        // the tick repeats until one appears.
        HWND browser = FindWindowA("#32770", nullptr);
        if (!browser || GetWindowThreadProcessId(browser, nullptr) != GetCurrentThreadId())
            return false;
        // Posted rather than sent, so the browser's own loop handles it. The cancel makes the
        // browser return no items, and AskForDirectory then returns false with the path untouched.
        PostMessageA(browser, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_FALSE(AskForDirectory(path, nullptr));
    EXPECT_EQ(path, "C:\\");
}

} // namespace
