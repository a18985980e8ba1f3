// The driver's library driving tests/TargetProgram.cpp for real under Wine.
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "InputWin.h"
#include "MessageBoxDriverWin.h"
#include "Poll.h"
#include "ProcessWin.h"
#include "ScreenshotWin.h"
#include "UiError.h"
#include "WindowFinderWin.h"
#include "WindowInfoWin.h"

namespace uidriver {
namespace {

using std::chrono::milliseconds;

const milliseconds kWait(10000);
// Must equal the ids TargetProgram gives its controls.
const int kEditId = 101, kShowId = 102, kResultId = 103, kDisabledId = 104;

std::string BesideThisProgram(const std::string& name)
{
    char path[MAX_PATH];
    std::string self(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
    // Keeps this executable's directory, up to and including the last backslash, and appends name.
    return self.substr(0, self.find_last_of('\\') + 1) + name;
}

HWND Control(HWND parent, int id)
{
    ControlQuery query;
    query.id = id;
    // includeHidden lets a control be found whatever its visibility; WaitForControl throws UiError
    // if the id never appears.
    query.includeHidden = true;
    return WaitForControl(parent, query, kWait);
}

class UiDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The second word becomes the edit field's starting text in the target.
        target_ = std::make_unique<Program>(StartProgram({BesideThisProgram("uidriver_target.exe"), "预设"}, ""));
        WindowQuery query;
        query.className = "UiDriverTarget";
        // Restricting to the started process keeps windows of other programs with the same class
        // from being taken.
        query.process = target_->Id();
        window_ = WaitForWindow(query, kWait);
    }

    void TearDown() override
    {
        // Posting does not wait for the target; a test that already closed the window skips this.
        if (IsWindow(window_))
            PostMessageA(window_, WM_CLOSE, 0, 0);
    }

    // Clicks the show button and waits for the message box it opens.
    MessageBoxInfo ShowBox()
    {
        Click(Control(window_, kShowId));
        return WaitForMessageBox(target_->Id(), kWait);
    }

    std::unique_ptr<Program> target_;
    HWND window_ = nullptr;
};

TEST_F(UiDriverTest, FindsWindowsAndControlsByClassTextAndId)
{
    EXPECT_EQ(TextOf(window_), "界面驱动测试");
    EXPECT_EQ(ClassNameOf(window_), "UiDriverTarget");

    WindowQuery byTitle;
    byTitle.title = "界面*";
    EXPECT_EQ(WaitForWindow(byTitle, kWait), window_);

    ControlQuery button;
    button.className = "BUTTON"; // class names ignore case, as in Windows
    button.text = "显示";
    HWND show = WaitForControl(window_, button, kWait);
    EXPECT_EQ(ControlIdOf(show), kShowId);

    button.text = "*";
    button.index = 1;
    EXPECT_EQ(ControlIdOf(WaitForControl(window_, button, kWait)), kDisabledId);
    // index 1 selects the second BUTTON, the disabled one, while the list holds both.
    EXPECT_EQ(FindControls(window_, button).size(), 2u); // the index picks; the list is all
}

TEST_F(UiDriverTest, ReadsAndTypesChineseTextAsAnsiBytes)
{
    HWND edit = Control(window_, kEditId);
    EXPECT_EQ(TextOf(edit), "预设"); // the start argument reached the program
    PressKey(edit, "END");           // posted: wait until the caret has moved
    // EM_GETSEL's low word is the selection start; 2 means the caret sits after the two characters
    // of the starting text.
    ASSERT_TRUE(PollUntil(kWait, [&] { return LOWORD(SendMessageW(edit, EM_GETSEL, 0, 0)) == 2; }))
        << LOWORD(SendMessageW(edit, EM_GETSEL, 0, 0));
    TypeText(edit, " 词汇 test");
    ASSERT_TRUE(PollUntil(kWait, [&] { return TextOf(edit) == "预设 词汇 test"; })) << TextOf(edit);
    EXPECT_EQ(TextOf(edit), "\xD4\xA4\xC9\xE8 \xB4\xCA\xBB\xE3 test"); // GBK bytes
}

TEST_F(UiDriverTest, ClickOpensAMessageBoxThatIsReadAndAnswered)
{
    MessageBoxInfo box = ShowBox();
    EXPECT_EQ(box.caption, "信息");
    EXPECT_EQ(box.text, "预设");
    std::set<int> ids;
    for (const MessageBoxButton& button : box.buttons)
        ids.insert(button.id);
    // MB_OKCANCEL gives exactly the IDOK and IDCANCEL buttons.
    EXPECT_EQ(ids, (std::set<int>{IDOK, IDCANCEL}));

    // While the box is up, its owner takes no clicks, as for a user.
    EXPECT_THROW(Click(Control(window_, kShowId)), UiError);

    // A button can be named by its id name. IDCANCEL is 2, which MessageBoxA returns and the
    // target writes into its label.
    PressMessageBoxButton(box, "IDCANCEL", kWait);
    EXPECT_FALSE(IsWindow(box.window));
    HWND result = Control(window_, kResultId);
    ASSERT_TRUE(PollUntil(kWait, [&] { return TextOf(result) == "结果 2"; })) << TextOf(result);

    box = ShowBox();
    std::string okLabel;
    for (const MessageBoxButton& button : box.buttons) {
        if (button.id == IDOK)
            okLabel = button.label;
    }
    // A button can also be named by its label as read from the box.
    PressMessageBoxButton(box, okLabel, kWait);
    ASSERT_TRUE(PollUntil(kWait, [&] { return TextOf(result) == "结果 1"; })) << TextOf(result);

    // An OK/Cancel box has no IDYES button.
    EXPECT_THROW(PressMessageBoxButton(ShowBox(), "IDYES", kWait), UiError);
}

TEST_F(UiDriverTest, KeysGoThroughTheProgramsMessageLoop)
{
    MessageBoxInfo box = ShowBox();
    PressKey(box.window, "ESCAPE"); // the dialog manager turns it into IDCANCEL
    WaitUntilGone(box.window, kWait);
    HWND result = Control(window_, kResultId);
    ASSERT_TRUE(PollUntil(kWait, [&] { return TextOf(result) == "结果 2"; })) << TextOf(result);
}

TEST_F(UiDriverTest, ClosingEndsTheProgramWithItsExitCode)
{
    PressCloseBox(window_);
    WaitUntilGone(window_, kWait);
    // The target posts quit code 3 when its window is destroyed.
    EXPECT_EQ(target_->WaitForExit(kWait), 3u);
}

TEST_F(UiDriverTest, RefusesWhatAUserCouldNotDo)
{
    try {
        Click(Control(window_, kDisabledId));
        FAIL() << "clicked a disabled button";
    } catch (const UiError& error) {
        EXPECT_NE(std::string(error.what()).find("disabled"), std::string::npos) << error.what();
    }
    // An unknown key name is a usage error, not a UI failure.
    EXPECT_THROW(PressKey(window_, "NOSUCHKEY"), UsageError);
}

TEST_F(UiDriverTest, WaitsAreBoundedAndSayWhatTheyWaitedFor)
{
    WindowQuery query;
    query.title = "没有这个窗口";
    try {
        WaitForWindow(query, milliseconds(200));
        FAIL() << "found a window that does not exist";
    } catch (const UiError& error) {
        // The exact text DescribeQuery and TimedOut build for a query with the default class.
        EXPECT_STREQ(error.what(),
                     "timed out after 200 ms waiting for a window with class \"*\" and title \"没有这个窗口\"");
    }
    EXPECT_THROW(WaitForMessageBox(target_->Id(), milliseconds(200)), UiError);
    // The main window stays open, so waiting for it to close must time out.
    EXPECT_THROW(WaitUntilGone(window_, milliseconds(200)), UiError);
}

// A window of a program that stops answering messages, on a thread of its own.
class TBusyWindow {
public:
    TBusyWindow()
        : thread_([this] {
              HWND window = CreateWindowExA(0, "STATIC", "忙碌", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 50, nullptr,
                                            nullptr, nullptr, nullptr);
              window_.store(window);
              WaitForSingleObject(release_, INFINITE);
              DestroyWindow(window);
          })
    {
        // Returns once the window exists, so tests see it among the top-level windows.
        PollUntil(kWait, [&] { return window_.load() != nullptr; });
    }
    ~TBusyWindow()
    {
        // Setting the event lets the thread destroy its own window before join.
        SetEvent(release_);
        thread_.join();
        CloseHandle(release_);
    }

private:
    // Members start in declaration order, so release_ and window_ exist before thread_ runs.
    HANDLE release_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<HWND> window_{nullptr};
    std::thread thread_;
};

TEST_F(UiDriverTest, AWindowThatDoesNotAnswerIsPassedOverWhileWaiting)
{
    TBusyWindow busy;
    WindowQuery byTitle;
    byTitle.title = "界面驱动测试";
    // Reading the busy window's title fails with UiError, which TextMatches turns into no match,
    // so the target is still found within kWait.
    EXPECT_EQ(WaitForWindow(byTitle, kWait), window_);
}

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at)
{
    // Casting through unsigned char keeps bytes above 0x7F from sign extending.
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

TEST_F(UiDriverTest, ScreenshotOfAWindowHoldsWhatIsDrawnThere)
{
    std::string path = BesideThisProgram("uidriver_test_shot.png");
    SaveScreenshot(path, window_);
    std::ifstream file(path, std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    DeleteFileA(path.c_str());

    RECT rect;
    GetWindowRect(window_, &rect);
    // Signature 8, IHDR chunk 25, and at least one more chunk's 12 bytes.
    ASSERT_GT(png.size(), 8u + 25 + 12);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // After the 8-byte signature and the 4-byte length, the IHDR type sits at 12, width at 16 and
    // height at 20.
    std::uint32_t width = BigEndian32(png, 16), height = BigEndian32(png, 20);
    EXPECT_EQ(width, static_cast<std::uint32_t>(rect.right - rect.left));
    EXPECT_EQ(height, static_cast<std::uint32_t>(rect.bottom - rect.top));

    // The pixels: a window with a frame, a field and buttons is not one colour.
    ASSERT_EQ(png.substr(37, 4), "IDAT");
    // IHDR ends at 8 + 25 = 33, so the next chunk's length is at 33 and its data at 41. This holds
    // only when IDAT follows IHDR, as checked above.
    std::uint32_t length = BigEndian32(png, 33);
    // Each row is a filter byte followed by 3 bytes per pixel.
    std::vector<unsigned char> rows((width * 3 + 1) * height);
    uLongf size = rows.size();
    ASSERT_EQ(uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(png.data() + 41), length), Z_OK);
    std::set<std::uint32_t> colours;
    for (std::size_t y = 0; y < height; ++y) {
        // Skips each row's filter byte and reads pixels as stored, which fits the filter type 0
        // rows PngWriterTest shows.
        const unsigned char* pixel = rows.data() + y * (width * 3 + 1) + 1;
        for (std::size_t x = 0; x < width; ++x, pixel += 3)
            colours.insert(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
    }
    EXPECT_GE(colours.size(), 3u);
}

} // namespace
} // namespace uidriver
