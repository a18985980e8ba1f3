// The forms layer under Wine: real windows and controls, driven by the
// messages a user's actions and the UI driver send them.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "ApplicationWin.h"
#include "ButtonWin.h"
#include "EditWin.h"
#include "Error.h"
#include "LabelWin.h"
#include "MemoWin.h"
#include "PageControlWin.h"
#include "PumpWin.h"
#include "SilentAbort.h"
#include "SpeedButtonWin.h"
#include "TimerWin.h"
#include "WindowListWin.h"

#include <commctrl.h>

namespace {

// Builds the design that every form here shares: a tool-window border, 300 by 200 bounds and a
// font 16 high. FormTest.ClientSizeAndEventsOfALifetime expects those 300 by 200 as the client
// area and WS_EX_TOOLWINDOW as the extended style.
TFormDesign Design(const char* name)
{
    TFormDesign design;
    design.Name = name;
    design.Caption = name;
    design.BorderStyle = TBorderStyle::ToolWindow;
    design.Bounds = {0, 0, 300, 200};
    design.Color = RGB(229, 229, 255);
    design.Font.Name = "宋体";
    design.Font.Height = 16;
    return design;
}

// A, B and C share group 1, D is alone in group 2, and Plain has no group. Every button's click
// appends its Name to Clicks, so tests can check the order and the number of OnClick calls.
class TButtonsForm : public TForm {
public:
    TButtonsForm() : TForm(Design("ButtonsForm"))
    {
        // The speed-button members are already constructed when the constructor body runs, so
        // their groups can be set here.
        for (TSpeedButton* button : {&A, &B, &C})
            button->SetGroupIndex(1);
        D.SetGroupIndex(2);
        // The handlers capture this, so the form must outlive any click sent to these buttons.
        for (TSpeedButton* button : {&A, &B, &C, &D, &Plain})
            button->OnClick = [this](TComponent& sender) { Clicks.push_back(sender.Name); };
    }
    TSpeedButton A{*this, "A", 101, {10, 10, 50, 20}, "甲"};
    TSpeedButton B{*this, "B", 102, {70, 10, 50, 20}, "乙"};
    TSpeedButton C{*this, "C", 103, {130, 10, 50, 20}, "丙"};
    TSpeedButton D{*this, "D", 104, {190, 10, 50, 20}, "丁"};
    TSpeedButton Plain{*this, "Plain", 105, {10, 40, 50, 20}, "戊"};
    std::vector<std::string> Clicks;
};

// BM_CLICK is sent, not posted, so the OnClick handler and any change of Down have finished when
// this returns, with no message pumping.
void Click(const TWinControl& control)
{
    SendMessageA(control.Handle(), BM_CLICK, 0, 0);
}

TEST(SpeedButtonTest, OneButtonOfAGroupIsDown)
{
    auto form = CreateForm<TButtonsForm>();
    Click(form->A);
    EXPECT_TRUE(form->A.Down());
    Click(form->B);
    EXPECT_FALSE(form->A.Down());
    EXPECT_TRUE(form->B.Down());
    // Another group is left alone.
    Click(form->D);
    EXPECT_TRUE(form->B.Down());
    EXPECT_TRUE(form->D.Down());
    // Pressing the button that is down keeps it down...
    Click(form->B);
    EXPECT_TRUE(form->B.Down());
    // ... unless the group allows all up.
    form->C.SetAllowAllUp(true);
    EXPECT_TRUE(form->A.AllowAllUp());
    // This third click on B releases it. Clicks still lists all five clicks, because OnClick fires
    // even when a click leaves the state unchanged.
    Click(form->B);
    EXPECT_FALSE(form->B.Down());
    EXPECT_EQ(form->Clicks, (std::vector<std::string>{"A", "B", "D", "B", "B"}));
}

TEST(SpeedButtonTest, ReleasingNeedsAllowAllUp)
{
    auto form = CreateForm<TButtonsForm>();
    form->A.SetDown(true);
    // With A the only down button and AllowAllUp off, SetDown(false) is ignored.
    form->A.SetDown(false);
    EXPECT_TRUE(form->A.Down());
    form->A.SetAllowAllUp(true);
    form->A.SetDown(false);
    EXPECT_FALSE(form->A.Down());
    // A button of no group never stays down.
    Click(form->Plain);
    form->Plain.SetDown(true);
    EXPECT_FALSE(form->Plain.Down());
    EXPECT_EQ(form->Clicks, (std::vector<std::string>{"Plain"}));
}

TEST(SpeedButtonTest, EveryClickOfADoubleClickCounts)
{
    auto form = CreateForm<TButtonsForm>();
    HWND button = form->Plain.Handle();
    // A press and release, then a double-click message and a release. The two expected clicks mean
    // WM_LBUTTONDBLCLK counts as a second press and is not dropped.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageA(button, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(form->Clicks, (std::vector<std::string>{"Plain", "Plain"}));
}

TEST(SpeedButtonTest, AFailingHandlerStaysInsideTheWindowProcedure)
{
    auto form = CreateForm<TButtonsForm>();
    int runs = 0;
    // The handler throws ESilentAbort each time. The exception must not escape from SendMessageA,
    // or the second Click and the count of 2 would never be reached.
    form->Plain.OnClick = [&runs](TComponent&) {
        ++runs;
        throw ESilentAbort();
    };
    Click(form->Plain);
    Click(form->Plain);
    EXPECT_EQ(runs, 2);
}

std::string TextOf(HWND window)
{
    // Zero-filled so that an empty or failed read yields "". Texts longer than 255 characters are
    // cut.
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

TEST(EventGuardTest, AFailureInAHandlerIsShownInAMessageBox)
{
    auto form = CreateForm<TButtonsForm>();
    // The handler throws, and the failure is expected to appear in a message box titled with
    // Application().Title, which is how the timer below finds it.
    form->Plain.OnClick = [](TComponent&) { throw std::runtime_error("磁盘已满"); };
    Application().Title = "测试程序";
    std::vector<std::string> texts;
    // The message box runs its own loop, which still runs our timers.
    TTimer reader("reader", 50, true);
    reader.OnTimer = [&](TComponent&) {
        // "#32770" is the standard dialog window class that message boxes use. The title narrows
        // the match to this program's box.
        HWND box = FindWindowA("#32770", "测试程序");
        if (!box)
            return;
        // Disabled first, so a later tick while the box is closing does not read its children
        // again.
        reader.SetEnabled(false);
        for (HWND child : ChildWindows(box))
            texts.push_back(TextOf(child));
        // Posted rather than sent, so the box closes from its own loop after this handler returns.
        // Only then does Click return.
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    };
    Click(form->Plain);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "磁盘已满"), texts.end());
    // Application() is shared by all tests, so the title is reset for the next one.
    Application().Title.clear();
}

class TLabelsForm : public TForm {
public:
    TLabelsForm() : TForm(Design("LabelsForm")) {}
    TLabel Fixed{*this, "Fixed", 101, {10, 10, 100, 20}, "固定"};
    // Starts 5 by 5, so any larger size after SetAutoSize comes from the text.
    TLabel Auto{*this, "Auto", 102, {10, 40, 5, 5}, "短"};
    TLabel Wrapped{*this, "Wrapped", 103, {10, 80, 40, 5}, "one two three four"};
};

TEST(LabelTest, SizesFollowTheText)
{
    auto form = CreateForm<TLabelsForm>();
    form->Auto.SetAutoSize(true);
    const int shortWidth = form->Auto.Width();
    EXPECT_GT(shortWidth, 5);
    EXPECT_GE(form->Auto.Height(), 16);
    form->Auto.SetCaption("长得多的文字");
    // The longer caption re-measures at once, and the left edge stays at 10, so growth goes to the
    // right.
    EXPECT_GT(form->Auto.Width(), 3 * shortWidth);
    EXPECT_EQ(form->Auto.Left(), 10);
    form->Auto.SetCaption("");
    // An empty caption gives width 0, but the height still covers one line of the 16-high font.
    EXPECT_EQ(form->Auto.Width(), 0);
    EXPECT_GE(form->Auto.Height(), 16);

    // WordWrap is set before AutoSize, so the width stays 40 and the height grows. The expectation
    // is that the four words take at least three lines of 16, that is 48.
    form->Wrapped.SetWordWrap(true);
    form->Wrapped.SetAutoSize(true);
    EXPECT_EQ(form->Wrapped.Width(), 40);
    EXPECT_GE(form->Wrapped.Height(), 3 * 16);

    // Without AutoSize, a caption wider than the label leaves its 100 by 20 bounds unchanged.
    form->Fixed.SetCaption("一段比标签宽得多的文字");
    EXPECT_EQ(form->Fixed.Width(), 100);
    EXPECT_EQ(form->Fixed.Height(), 20);
}

TEST(LabelTest, LetsClicksThroughAndKeepsItsText)
{
    auto form = CreateForm<TLabelsForm>();
    // HTTRANSPARENT means mouse input over the label goes to the window beneath it.
    EXPECT_EQ(SendMessageA(form->Fixed.Handle(), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    char text[32];
    GetWindowTextA(form->Fixed.Handle(), text, sizeof text);
    EXPECT_STREQ(text, "固定");
}

class TDialogForm : public TForm {
public:
    TDialogForm() : TForm(Design("DialogForm"))
    {
        Ok.SetDefault(true);
        Cancel.SetCancel(true);
        Ok.OnClick = [this](TComponent&) {
            Pressed = "ok";
            Close();
        };
        Cancel.OnClick = [this](TComponent&) {
            Pressed = "cancel";
            Close();
        };
        OnShow = [this](TComponent&) { Events.push_back("show"); };
        OnClose = [this](TComponent&) { Events.push_back("close"); };
    }
    TEdit Name{*this, "Name", 101, {10, 10, 200, 24}, "张三"};
    TButton Ok{*this, "Ok", 102, {10, 50, 80, 26}, "确定"};
    TButton Cancel{*this, "Cancel", 103, {100, 50, 80, 26}, "取消"};
    std::string Pressed;
    std::vector<std::string> Events;
};

class TPlainForm : public TForm {
public:
    TPlainForm() : TForm(Design("PlainForm")) {}
};

TEST(FormTest, AModalFormDisablesTheOthersUntilItCloses)
{
    auto other = CreateForm<TPlainForm>();
    auto dialog = CreateForm<TDialogForm>();
    other->Show();
    bool otherEnabledMeanwhile = true;
    // The timer fires inside ShowModal's loop. ShowModal only returns after the WM_CLOSE sent
    // below, so the expectations after it see the closed state.
    TTimer closer("closer", 50, true);
    closer.OnTimer = [&](TComponent&) {
        closer.SetEnabled(false);
        // Sampled while the dialog is modal. The other form is expected to be disabled now and
        // enabled again afterwards.
        otherEnabledMeanwhile = IsWindowEnabled(other->Handle()) != FALSE;
        EXPECT_TRUE(dialog->Modal());
        SendMessageA(dialog->Handle(), WM_CLOSE, 0, 0);
    };
    dialog->ShowModal();
    EXPECT_FALSE(otherEnabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(other->Handle()));
    EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
    EXPECT_FALSE(dialog->Modal());
    EXPECT_EQ(dialog->Events, (std::vector<std::string>{"show", "close"}));
}

TEST(FormTest, EnterAndEscPressTheDefaultAndCancelButtons)
{
    auto dialog = CreateForm<TDialogForm>();
    // Each round runs a fresh modal session on the same dialog, so Pressed is cleared first.
    for (auto [key, pressed] : {std::pair<WPARAM, const char*>{VK_RETURN, "ok"}, {VK_ESCAPE, "cancel"}}) {
        SCOPED_TRACE(pressed);
        dialog->Pressed.clear();
        TTimer typist("typist", 50, true);
        typist.OnTimer = [&](TComponent&) {
            typist.SetEnabled(false);
            SetFocus(dialog->Name.Handle());
            // The key goes to the focused edit, not to the form. It is still expected to press the
            // default button (Enter) or the cancel button (Esc), which closes the dialog.
            PostMessageA(dialog->Name.Handle(), WM_KEYDOWN, key, 0);
        };
        dialog->ShowModal();
        EXPECT_EQ(dialog->Pressed, pressed);
    }
    // Neither key changed the edit's text.
    EXPECT_EQ(dialog->Name.Text(), "张三");
}

TEST(FormTest, ClientSizeAndEventsOfALifetime)
{
    std::vector<std::string> events;
    {
        auto form = CreateForm<TPlainForm>();
        RECT client;
        GetClientRect(form->Handle(), &client);
        EXPECT_EQ(client.right, 300);
        EXPECT_EQ(client.bottom, 200);
        EXPECT_TRUE(GetWindowLongA(form->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        // events is declared outside the block, so it outlives the form. The handler is set after
        // creation, so the single entry shows that OnDestroy fires when the form is destroyed at
        // the closing brace.
        form->OnDestroy = [&](TComponent& sender) { events.push_back("destroy " + sender.Name); };
    }
    EXPECT_EQ(events, (std::vector<std::string>{"destroy PlainForm"}));
}

TEST(FormTest, AlphaBlendMakesTheFormTranslucent)
{
    auto form = CreateForm<TPlainForm>();
    // 128 is expected back unchanged through WS_EX_LAYERED and the LWA_ALPHA attribute.
    form->SetAlphaBlend(128);
    EXPECT_TRUE(GetWindowLongA(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(form->Handle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    EXPECT_TRUE(flags & LWA_ALPHA);
}

TEST(TimerTest, FiresWhileEnabledAndPausesAtIntervalZero)
{
    TTimer timer("timer", 20, false);
    int ticks = 0;
    timer.OnTimer = [&](TComponent&) { ++ticks; };
    // The timer is created disabled, so 200 ms of pumping brings no tick.
    EXPECT_FALSE(PumpUntil([&] { return ticks > 0; }, 200));
    timer.SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 3; }));
    // Interval 0 stops ticks even while the timer stays enabled. Setting 20 again resumes them
    // without calling SetEnabled.
    timer.SetInterval(0);
    const int paused = ticks;
    EXPECT_FALSE(PumpUntil([&] { return ticks > paused; }, 200));
    timer.SetInterval(20);
    EXPECT_TRUE(PumpUntil([&] { return ticks > paused; }));
}

class TPagesForm : public TForm {
public:
    TPagesForm() : TForm(Design("PagesForm")) {}
    TPageControl Pages{*this, "Pages", 101, {0, 0, 300, 200}};
    TTabSheet First{Pages, "First", 102, "第一页"};
    TTabSheet Second{Pages, "Second", 103, "第二页"};
    TMemo Notes{Second, "Notes", 104, {0, 0, 200, 100}, true};
};

TEST(PageControlTest, ClickingATabShowsItsSheet)
{
    auto form = CreateForm<TPagesForm>();
    form->Show();
    EXPECT_EQ(form->Pages.ActivePage(), &form->First);
    EXPECT_TRUE(IsWindowVisible(form->First.Handle()));
    EXPECT_FALSE(IsWindowVisible(form->Second.Handle()));

    RECT tab;
    // Index 1 is the second tab. The centre of its rectangle, in the page control's client
    // coordinates, is where the mouse press lands.
    SendMessageA(form->Pages.Handle(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    const LPARAM point = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    SendMessageA(form->Pages.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(form->Pages.Handle(), WM_LBUTTONUP, 0, point);
    EXPECT_EQ(form->Pages.ActivePage(), &form->Second);
    EXPECT_FALSE(IsWindowVisible(form->First.Handle()));
    EXPECT_TRUE(IsWindowVisible(form->Second.Handle()));

    // The sheet's top matches the area below the tabs, and a top above 10 shows that the tab strip
    // takes room.
    const TBounds area = form->Pages.DisplayArea();
    EXPECT_EQ(form->Second.Bounds().Top, area.Top);
    EXPECT_GT(area.Top, 10);
}

TEST(MemoTest, HoldsLinesReadOnly)
{
    auto form = CreateForm<TPagesForm>();
    // Lines are separated by CR LF, which the edit control counts as two lines.
    form->Notes.SetText("第一行\r\n第二行");
    EXPECT_EQ(form->Notes.Text(), "第一行\r\n第二行");
    EXPECT_EQ(SendMessageA(form->Notes.Handle(), EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_TRUE(GetWindowLongA(form->Notes.Handle(), GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(GetWindowLongA(form->Notes.Handle(), GWL_STYLE) & WS_VSCROLL);
}

TEST(BitmapTest, TransparentDrawingKeepsWhatLiesBeneath)
{
    TBitmap picture(4, 4, RGB(255, 0, 0));
    picture.FillRect({1, 1, 3, 3}, RGB(0, 0, 255));
    TBitmap target(6, 6, RGB(0, 255, 0));
    // Drawn at (1,1), the 4 by 4 picture covers target pixels 1 to 4. Its blue square at 1 to 2
    // lands on target 2 to 3, and target (4,4) is picture pixel (3,3), which is red and shows
    // green.
    picture.DrawTransparent(target.Dc(), 1, 1);
    EXPECT_EQ(target.Pixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(target.Pixel(1, 1), RGB(0, 255, 0)); // the picture's red
    EXPECT_EQ(target.Pixel(2, 2), RGB(0, 0, 255));
    EXPECT_EQ(target.Pixel(3, 3), RGB(0, 0, 255));
    EXPECT_EQ(target.Pixel(4, 4), RGB(0, 255, 0));
    // Blue named as the transparent colour: now the red shows, not the blue.
    target.FillRect({0, 0, 6, 6}, RGB(0, 255, 0));
    picture.DrawTransparent(target.Dc(), 1, 1, RGB(0, 0, 255));
    EXPECT_EQ(target.Pixel(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(2, 2), RGB(0, 255, 0));
    // Draw copies every pixel, so the red corner appears with no colour left out.
    picture.Draw(target.Dc(), 1, 1);
    EXPECT_EQ(target.Pixel(1, 1), RGB(255, 0, 0));
    // A missing resource raises EError instead of yielding an empty bitmap.
    EXPECT_THROW(TBitmap::FromResource("NOSUCHPICTURE"), EError);
}

TEST(ApplicationTest, ClosingTheMainFormEndsTheRunAndDestroysTheForms)
{
    std::vector<std::string> events;
    // The first form created through Application becomes MainForm, and the second is owned by it.
    TPlainForm& main = Application().CreateForm<TPlainForm>();
    TDialogForm& other = Application().CreateForm<TDialogForm>();
    EXPECT_EQ(Application().MainForm(), &main);
    EXPECT_EQ(GetWindow(other.Handle(), GW_OWNER), main.Handle());
    main.OnDestroy = [&](TComponent& sender) { events.push_back(sender.Name); };
    other.OnDestroy = [&](TComponent& sender) { events.push_back(sender.Name); };
    TTimer closer("closer", 50, true);
    closer.OnTimer = [&](TComponent&) {
        closer.SetEnabled(false);
        // Records that Run showed the main form before the timer fired.
        events.push_back(IsWindowVisible(main.Handle()) ? "shown" : "hidden");
        // Closing the main form ends Run. The forms are then destroyed in reverse order of
        // creation, DialogForm before PlainForm, and MainForm is cleared.
        main.Close();
    };
    Application().Run();
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "DialogForm", "PlainForm"}));
    EXPECT_EQ(Application().MainForm(), nullptr);
}

} // namespace
