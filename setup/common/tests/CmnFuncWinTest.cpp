#include "CmnFuncWin.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a helper thread saw while the box was up, before it pressed a button.
struct TBoxSeen {
    bool Found = false;
    std::string Caption;
    std::string Text;
    HICON Icon = nullptr;
    HWND Owner = nullptr;
    bool AboveStayOnTop = false;
    bool StayOnTopStillTopmost = false;
    bool AnyProgramWindowEnabled = false;
};

struct TWatch {
    DWORD ProgramThread;
    int ButtonToPress;
    HWND StayOnTop;
    TBoxSeen Seen;
};

std::string TextOf(HWND window)
{
    char buffer[1024];
    int length = GetWindowTextA(window, buffer, sizeof(buffer));
    return std::string(buffer, length > 0 ? length : 0);
}

HWND FindBox(DWORD thread)
{
    HWND box = nullptr;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM found) -> BOOL {
            char className[32];
            GetClassNameA(window, className, sizeof(className));
            if (lstrcmpA(className, "#32770") != 0 || !IsWindowVisible(window))
                return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
    return box;
}

HICON IconOf(HWND box)
{
    HICON icon = nullptr;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM found) -> BOOL {
            if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
                return TRUE;
            *reinterpret_cast<HICON*>(found) = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&icon));
    return icon;
}

bool IsAbove(HWND upper, HWND lower)
{
    for (HWND window = GetWindow(upper, GW_HWNDNEXT); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == lower)
            return true;
    }
    return false;
}

bool AnyEnabledBesides(DWORD thread, HWND box)
{
    struct TSearch {
        HWND Box;
        bool Enabled;
    } search{box, false};
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<TSearch*>(param);
            if (window != s->Box && IsWindowEnabled(window) && GetWindow(window, GW_OWNER) != s->Box)
                s->Enabled = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Enabled;
}

DWORD WINAPI WatchForBox(void* param)
{
    auto* watch = static_cast<TWatch*>(param);
    HWND box = nullptr;
    for (int tries = 0; tries < 1000 && !box; ++tries) {
        Sleep(10);
        box = FindBox(watch->ProgramThread);
    }
    if (!box)
        return 1;
    TBoxSeen& seen = watch->Seen;
    seen.Found = true;
    seen.Caption = TextOf(box);
    seen.Text = TextOf(GetDlgItem(box, 0xFFFF));
    seen.Icon = IconOf(box);
    seen.Owner = GetWindow(box, GW_OWNER);
    seen.AnyProgramWindowEnabled = AnyEnabledBesides(watch->ProgramThread, box);
    if (watch->StayOnTop) {
        seen.AboveStayOnTop = IsAbove(box, watch->StayOnTop);
        seen.StayOnTopStillTopmost = (GetWindowLongA(watch->StayOnTop, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    }
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(watch->ButtonToPress, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, watch->ButtonToPress)));
    return 0;
}

// Shows a box through `show` while a helper thread looks at it and presses
// `button`; returns what `show` returned.
int ShowAndAnswer(const std::function<int()>& show, int button, TBoxSeen& seen, HWND stayOnTop = nullptr)
{
    TWatch watch{GetCurrentThreadId(), button, stayOnTop, {}};
    HANDLE thread = CreateThread(nullptr, 0, WatchForBox, &watch, 0, nullptr);
    int result = show();
    WaitForSingleObject(thread, 15000);
    CloseHandle(thread);
    seen = watch.Seen;
    return result;
}

// The program's windows: a main form with an edit that has the focus, a
// stay-on-top form, a form that is disabled already and a hidden one. They
// live for the whole suite, since Wine takes seconds to destroy a visible
// window when no window manager runs.
class TTestWindows : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "LexMsgBoxTestForm";
        RegisterClassA(&windowClass);
        Main = Create(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50);
        Edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 24, Main, nullptr,
                               nullptr, nullptr);
        StayOnTop = Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP | WS_VISIBLE | WS_CAPTION, 300);
        Disabled = Create(0, WS_OVERLAPPEDWINDOW | WS_DISABLED, 400);
        Hidden = Create(0, WS_OVERLAPPEDWINDOW, 500);
    }

    static void TearDownTestSuite()
    {
        for (HWND window : {Hidden, Disabled, StayOnTop, Main})
            DestroyWindow(window);
    }

    void SetUp() override
    {
        SetForegroundWindow(Main);
        SetActiveWindow(Main);
        SetFocus(Edit);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }

    static HWND Create(DWORD exStyle, DWORD style, int x)
    {
        return CreateWindowExA(exStyle, "LexMsgBoxTestForm", "form", style, x, 50, 200, 150, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    }

    static inline HWND Main = nullptr;
    static inline HWND Edit = nullptr;
    static inline HWND StayOnTop = nullptr;
    static inline HWND Disabled = nullptr;
    static inline HWND Hidden = nullptr;
};

TEST_F(TTestWindows, BoxComesAboveStayOnTopAndEverythingIsPutBackAfterwards)
{
    ASSERT_EQ(GetFocus(), Edit);
    TBoxSeen seen;
    int answer = ShowAndAnswer(
        [] { return ShowMessageBox("你确实想完全清除 词汇量测试 和它的所有部件吗?", "反安装", mkConfirmation,
                                   MB_YESNO | MB_DEFBUTTON2); },
        IDNO, seen, StayOnTop);
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(seen.Caption, "反安装");
    EXPECT_EQ(seen.Text, "你确实想完全清除 词汇量测试 和它的所有部件吗?");
    EXPECT_EQ(seen.Owner, Main);
    EXPECT_FALSE(seen.AnyProgramWindowEnabled);
    EXPECT_FALSE(seen.StayOnTopStillTopmost);
    EXPECT_TRUE(seen.AboveStayOnTop);

    EXPECT_TRUE(GetWindowLongA(StayOnTop, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowEnabled(Main));
    EXPECT_TRUE(IsWindowEnabled(StayOnTop));
    EXPECT_TRUE(IsWindowEnabled(Hidden));
    EXPECT_FALSE(IsWindowEnabled(Disabled));
    EXPECT_FALSE(IsWindowVisible(Hidden));
    EXPECT_EQ(GetFocus(), Edit);
}

TEST_F(TTestWindows, EachKindHasItsIconAndFallbackCaption)
{
    struct TCase {
        TMessageKind Kind;
        LPCSTR Icon;
        const char* Caption;
    };
    const TCase cases[] = {
        {mkInformation, IDI_ASTERISK, "Information"},
        {mkConfirmation, IDI_QUESTION, "Confirm"},
        {mkError, IDI_EXCLAMATION, "Error"},
        {mkCriticalError, IDI_HAND, "Error"},
    };
    for (const auto& c : cases) {
        TBoxSeen seen;
        int answer = ShowAndAnswer([&] { return SetupMessageBox("text", "", c.Kind, MB_OK); }, IDOK, seen);
        ASSERT_TRUE(seen.Found) << c.Kind;
        EXPECT_EQ(answer, IDOK);
        EXPECT_EQ(seen.Caption, c.Caption);
        EXPECT_EQ(seen.Icon, LoadIconA(nullptr, c.Icon)) << c.Kind;
    }
}

TEST_F(TTestWindows, FormattedTextAndButtonResults)
{
    TBoxSeen seen;
    int answer = ShowAndAnswer(
        [] { return ShowMessageBoxFmt("现在正要安装 %s，是否继续? (%d)", {"词汇量测试", 2}, "Zelkor科技安装程序",
                                      mkConfirmation, MB_ABORTRETRYIGNORE); },
        IDRETRY, seen);
    EXPECT_EQ(answer, IDRETRY);
    EXPECT_EQ(seen.Text, "现在正要安装 词汇量测试，是否继续? (2)");
    EXPECT_EQ(seen.Caption, "Zelkor科技安装程序");
}

TEST(MessageBoxWithoutWindows, ShowsUnownedBox)
{
    TBoxSeen seen;
    int answer = ShowAndAnswer([] { return ShowMessageBox("no windows", "", mkError, MB_OKCANCEL); }, IDCANCEL, seen);
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(seen.Owner, nullptr);
    EXPECT_EQ(seen.Caption, "Error");
}

// Draws into a small memory bitmap and reads its pixels back.
class TDrawing {
public:
    TDrawing() : Screen(GetDC(nullptr)), Dc(CreateCompatibleDC(Screen)), Bitmap(CreateCompatibleBitmap(Screen, 20, 20))
    {
        Old = SelectObject(Dc, Bitmap);
        RECT all{0, 0, 20, 20};
        FillRect(Dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    ~TDrawing()
    {
        SelectObject(Dc, Old);
        DeleteObject(Bitmap);
        DeleteDC(Dc);
        ReleaseDC(nullptr, Screen);
    }
    COLORREF Pixel(int x, int y) const { return GetPixel(Dc, x, y); }

    HDC Screen;
    HDC Dc;
    HBITMAP Bitmap;
    HGDIOBJ Old;
};

TEST(DrawFrame, LightAndDarkSidesAndWidthPerStyle)
{
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    struct TCase {
        TFrameStyle Style;
        COLORREF TopLeft, BottomRight;
        bool TwoPixelsWide;
    };
    const TCase cases[] = {
        {frRaised, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW), true},
        {frSunken, shadow, highlight, true},
        {frRaisedInner, highlight, shadow, false},
        {frSunkenOuter, shadow, highlight, false},
    };
    for (const auto& c : cases) {
        TDrawing drawing;
        const RECT rect{2, 2, 18, 18};
        DrawFrame(drawing.Dc, rect, c.Style);
        EXPECT_EQ(rect.left, 2);
        EXPECT_EQ(drawing.Pixel(1, 1), black) << c.Style;
        EXPECT_EQ(drawing.Pixel(2, 2), c.TopLeft) << c.Style;
        EXPECT_EQ(drawing.Pixel(17, 17), c.BottomRight) << c.Style;
        EXPECT_EQ(drawing.Pixel(3, 3) != black, c.TwoPixelsWide) << c.Style;
        EXPECT_EQ(drawing.Pixel(10, 10), black) << c.Style;
    }
}

TEST(DrawFrame, SoftStylesDrawTheSameSidesDifferently)
{
    for (auto [hard, soft] : {std::pair{frRaised, frRaisedSoft}, std::pair{frSunken, frSunkenSoft}}) {
        TDrawing hardDrawing;
        TDrawing softDrawing;
        DrawFrame(hardDrawing.Dc, RECT{2, 2, 18, 18}, hard);
        DrawFrame(softDrawing.Dc, RECT{2, 2, 18, 18}, soft);
        bool differs = hardDrawing.Pixel(2, 2) != softDrawing.Pixel(2, 2) ||
                       hardDrawing.Pixel(3, 3) != softDrawing.Pixel(3, 3);
        EXPECT_TRUE(differs) << soft;
        EXPECT_NE(softDrawing.Pixel(2, 2), RGB(0, 0, 0)) << soft;
    }
}

}  // namespace
