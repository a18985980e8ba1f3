// The splash made for real under Wine: the fade, or none with the switch,
// and the test window opened once the splash is on the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include "MainForm.h"

namespace {

// Runs the thread's messages for a while, as the program's loop would.
void PumpMessages(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchUiMessage(msg);
        Sleep(10);
    }
}

// Stands for the test window: counts its showings and closes at once.
class TClosingForm : public TForm {
public:
    TClosingForm()
        : TForm(TFormDesign{"closing",
                            "closing",
                            TBorderStyle::ToolWindow,
                            TFormPlacement::ScreenCenter,
                            {0, 0, 100, 100},
                            RGB(0, 0, 0),
                            TFont{}})
    {
        OnShow = [this](TComponent&) {
            ++Shown;
            PostMessageA(Handle(), WM_CLOSE, 0, 0);
        };
    }
    int Shown = 0;
};

} // namespace

TEST(Splash, DoesNothingUntilItIsOnTheScreenThenOpensTheTestWindowAndCloses)
{
    auto splash = CreateForm<TtestForm7>("Nokestrum");
    auto testWindow = CreateForm<TClosingForm>();
    splash->SetTestWindow(*testWindow);
    EXPECT_FALSE(splash->FadeSplash);
    EXPECT_FALSE(splash->Label1.Visible());

    // As while a message box of the start-up is open.
    PumpMessages(500);
    EXPECT_EQ(testWindow->Shown, 0);

    splash->Show();
    PumpMessages(1000);
    EXPECT_EQ(testWindow->Shown, 1);
    EXPECT_FALSE(splash->Visible());
}

TEST(Splash, FadesWithoutTheSwitch)
{
    auto splash = CreateForm<TtestForm7>("nokestrum");
    EXPECT_TRUE(splash->FadeSplash);
    EXPECT_TRUE(splash->Label1.Visible());
    EXPECT_EQ(splash->Label1.Font().Color, RGB(0, 0, 0));
    EXPECT_EQ(splash->Label1.Left(), (GetSystemMetrics(SM_CXSCREEN) - splash->Label1.Width()) / 2);
    EXPECT_EQ(splash->Label1.Top(), (GetSystemMetrics(SM_CYSCREEN) - splash->Label1.Height()) / 2);
    EXPECT_TRUE(splash->Timer1.Enabled());
}

TEST(Splash, ItsOneControlHasAnIdOfItsOwn)
{
    auto splash = CreateForm<TtestForm7>("Nokestrum");
    EXPECT_EQ(GetDlgItem(splash->Handle(), idSplashLabel1), splash->Label1.Handle());
    EXPECT_EQ(GetWindow(GetWindow(splash->Handle(), GW_CHILD), GW_HWNDNEXT), nullptr);
}
