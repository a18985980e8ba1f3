/*
 * Builds the black, full-screen splash and runs it from its timer, which the creation handler
 * starts. Each tick does nothing until the splash is visible. If SplashFades says no fade, the
 * first visible tick opens the test window and then closes the splash. Otherwise each tick asks
 * FadeTick, keyed on Timer1.Tag, whether to brighten the name, open the test window modally or
 * close the splash, which ends the program.
 */
#include "MainForm.h"

#include "Splash.h"

namespace {

constexpr UINT TickInterval = 100;
constexpr COLORREF Black = RGB(0, 0, 0);

TFormDesign SplashDesign()
{
    TFormDesign design;
    design.Name = "testForm7";
    design.Caption = "Lexigage";
    design.BorderStyle = TBorderStyle::None;
    design.Placement = TFormPlacement::Maximized;
    // The bounds span the whole primary screen in pixels, matching the maximized placement.
    design.Bounds = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    design.Color = Black;
    return design;
}

TFont MakerNameFont()
{
    TFont font;
    font.Name = "隶书";
    font.Height = 85;
    font.Color = Black;
    font.Charset = GB2312_CHARSET;
    return font;
}

} // namespace

TtestForm7::TtestForm7(std::string firstArgument)
    : TForm(SplashDesign()), Label1(*this, "Label1", idSplashLabel1, {0, 0, 0, 0}, "塔 恩 维 克 软 件"),
      Timer1("Timer1", TickInterval, false), FirstArgument_(std::move(firstArgument))
{
    Label1.SetTransparent(true);
    Label1.SetFont(MakerNameFont());
    // Auto-size, set after the font, gives the label the size CentreName reads; the zero bounds
    // given at construction are replaced there.
    Label1.SetAutoSize(true);
    OnCreate = [this](TComponent&) { FormCreate(); };
    Timer1.OnTimer = [this](TComponent&) { Timer1Timer(); };
}

void TtestForm7::FormCreate()
{
    SetColor(Black);
    FadeSplash = SplashFades(FirstArgument_);
    // Without the fade the name stays hidden, and the timer alone hands over to the test window on
    // its first visible tick.
    if (!FadeSplash) {
        Label1.SetVisible(false);
        Timer1.SetEnabled(true);
        return;
    }
    // The name starts black on the black form, so it is invisible, and Tag starts at 0 so that
    // FadeTick begins from its first step.
    Label1.SetFontColor(Black);
    Timer1.Tag = 0;
    Timer1.SetEnabled(true);
    CentreName();
}

void TtestForm7::CentreName()
{
    // Each offset is half the free space, truncated; for example, a 1024-pixel-wide screen and a
    // 400-pixel label give a left of 312.
    Label1.SetBounds({(GetSystemMetrics(SM_CXSCREEN) - Label1.Width()) / 2,
                      (GetSystemMetrics(SM_CYSCREEN) - Label1.Height()) / 2, Label1.Width(), Label1.Height()});
}

void TtestForm7::Timer1Timer()
{
    // Message boxes shown while the other windows are being made run the
    // timer too; the splash does its work only once it is on the screen, so
    // that it neither opens a test window still being made nor ends the
    // program before it has started.
    if (!Visible())
        return;
    if (!FadeSplash) {
        Timer1.SetEnabled(false);
        ShowTestWindow();
        Close();
        return;
    }
    TSplashStep step = FadeTick(Timer1.Tag);
    switch (step.Action) {
    case TSplashAction::Brighten:
        // Only the red channel rises, so the name goes from black towards red.
        Label1.SetFontColor(RGB(step.Red, 0, 0));
        break;
    case TSplashAction::OpenTestWindow:
        // The interval is 0 for as long as the modal test window is open, and TickInterval is
        // restored once ShowModal returns.
        Timer1.SetInterval(0);
        Label1.SetVisible(false);
        ShowTestWindow();
        Timer1.SetInterval(TickInterval);
        break;
    case TSplashAction::Close:
        // Closing the splash, the main window, ends the program.
        Timer1.SetEnabled(false);
        Close();
        break;
    }
}

void TtestForm7::ShowTestWindow()
{
    // If no test window was set, nothing opens, and the caller goes on as if it had closed.
    if (TestWindow_)
        TestWindow_->ShowModal();
}
