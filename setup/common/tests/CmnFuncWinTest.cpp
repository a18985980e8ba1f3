/*
 * Checks message boxes and frame drawing on Windows. The box tests hand ShowAndAnswer a lambda
 * that shows a box and the button it should press, then compare what TBoxSeen recorded while the
 * box was up and what the program windows look like afterwards. Most box tests run in the
 * TBoxTestWindowsSuite fixture, which supplies main, stay-on-top, hidden, disabled and edit
 * windows. The drawing tests paint frames into a black 20 by 20 memory bitmap from TDrawing and
 * read single pixels back.
 */
#include "CmnFuncWin.h"

#include <gtest/gtest.h>

#include "BoxWatchWin.h"

namespace {

TEST_F(TBoxTestWindowsSuite, BoxComesAboveStayOnTopAndEverythingIsPutBackAfterwards)
{
    // Focus must start in the edit window, or the last check could not show that focus was given
    // back.
    ASSERT_EQ(GetFocus(), Windows.Edit);
    TBoxSeen seen;
    int answer = ShowAndAnswer(
        [] {
            return ShowMessageBox("你确实想完全清除 词汇量测试 和它的所有部件吗?", "反安装", mkConfirmation,
                                  MB_YESNO | MB_DEFBUTTON2);
        },
        IDNO, seen, Windows.StayOnTop);
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(seen.Caption, "反安装");
    EXPECT_EQ(seen.Text, "你确实想完全清除 词汇量测试 和它的所有部件吗?");
    EXPECT_EQ(seen.Owner, Windows.Main);
    // While the box is up, no program window accepts input. The stay-on-top window has lost its
    // topmost flag and the box lies above it.
    EXPECT_FALSE(seen.AnyProgramWindowEnabled);
    EXPECT_FALSE(seen.StayOnTopStillTopmost);
    EXPECT_TRUE(seen.AboveStayOnTop);

    // Once the box closes, the topmost flag and each window's earlier state come back: the
    // disabled window stays disabled and the hidden one stays hidden.
    EXPECT_TRUE(GetWindowLongA(Windows.StayOnTop, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowEnabled(Windows.Main));
    EXPECT_TRUE(IsWindowEnabled(Windows.StayOnTop));
    EXPECT_TRUE(IsWindowEnabled(Windows.Hidden));
    EXPECT_FALSE(IsWindowEnabled(Windows.Disabled));
    EXPECT_FALSE(IsWindowVisible(Windows.Hidden));
    EXPECT_EQ(GetFocus(), Windows.Edit);
}

TEST_F(TBoxTestWindowsSuite, EachKindHasItsIconAndFallbackCaption)
{
    struct TCase {
        TMessageKind Kind;
        LPCSTR Icon;
        const char* Caption;
    };
    // The caption passed is empty, so each box shows its kind's fallback caption. mkError and
    // mkCriticalError share "Error" and differ only in their icon.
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
        // The icon is compared by handle with the system icon that LoadIconA returns for a null
        // instance.
        EXPECT_EQ(seen.Icon, LoadIconA(nullptr, c.Icon)) << c.Kind;
    }
}

TEST_F(TBoxTestWindowsSuite, FormattedTextAndButtonResults)
{
    TBoxSeen seen;
    int answer = ShowAndAnswer(
        [] {
            // The braced arguments fill %s and %d in order. The caption is not empty, so it is
            // shown as given.
            return ShowMessageBoxFmt("现在正要安装 %s，是否继续? (%d)", {"词汇量测试", 2}, "Zelkor科技安装程序",
                                     mkConfirmation, MB_ABORTRETRYIGNORE);
        },
        IDRETRY, seen);
    EXPECT_EQ(answer, IDRETRY);
    EXPECT_EQ(seen.Text, "现在正要安装 词汇量测试，是否继续? (2)");
    EXPECT_EQ(seen.Caption, "Zelkor科技安装程序");
}

// This test has no fixture, so no program window exists. The box is shown with no owner and still
// falls back to "Error" for mkError.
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
    // Members are initialised in declaration order, so Screen exists before Dc and Bitmap are made
    // from it. The bitmap is made compatible with the screen, because one made from a fresh memory
    // DC would be monochrome.
    TDrawing() : Screen(GetDC(nullptr)), Dc(CreateCompatibleDC(Screen)), Bitmap(CreateCompatibleBitmap(Screen, 20, 20))
    {
        // Old is kept so the destructor can select it back before deleting Bitmap, since a bitmap
        // still selected into a DC must not be deleted.
        Old = SelectObject(Dc, Bitmap);
        RECT all{0, 0, 20, 20};
        // The black fill makes every pixel a frame touches differ from black.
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
        // Right and bottom are exclusive, so (17,17) is the last pixel inside and (18,18), (18,10)
        // and (10,18) lie just outside.
        const RECT rect{2, 2, 18, 18};
        DrawFrame(drawing.Dc, rect, c.Style);
        // Nothing is drawn outside the rectangle the caller gave.
        EXPECT_EQ(drawing.Pixel(1, 1), black) << c.Style;
        EXPECT_EQ(drawing.Pixel(18, 18), black) << c.Style;
        EXPECT_EQ(drawing.Pixel(18, 10), black) << c.Style;
        EXPECT_EQ(drawing.Pixel(10, 18), black) << c.Style;
        EXPECT_EQ(drawing.Pixel(2, 2), c.TopLeft) << c.Style;
        EXPECT_EQ(drawing.Pixel(17, 17), c.BottomRight) << c.Style;
        // (3,3) is on the second ring, which is coloured only for styles two pixels wide.
        EXPECT_EQ(drawing.Pixel(3, 3) != black, c.TwoPixelsWide) << c.Style;
        // The centre stays black, so the frame does not fill its inside.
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
        // A soft style must differ from its hard one on the outer or the inner ring, and its outer
        // corner is not black.
        bool differs =
            hardDrawing.Pixel(2, 2) != softDrawing.Pixel(2, 2) || hardDrawing.Pixel(3, 3) != softDrawing.Pixel(3, 3);
        EXPECT_TRUE(differs) << soft;
        EXPECT_NE(softDrawing.Pixel(2, 2), RGB(0, 0, 0)) << soft;
    }
}

} // namespace
