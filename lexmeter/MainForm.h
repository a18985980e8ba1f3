#pragma once
// The splash: the program's main window, black and covering the screen. It
// fades in the maker's name, then shows the test window modally over itself;
// when the test window closes, the splash closes and the program ends.

#include <string>

#include "FormWin.h"
#include "LabelWin.h"
#include "TimerWin.h"

constexpr int idSplashLabel1 = 701;

class TtestForm7 : public TForm {
public:
    // firstArgument: the program's first command-line argument, or empty.
    explicit TtestForm7(std::string firstArgument);

    // The window opened when the splash is done; made after the splash.
    void SetTestWindow(TForm& testWindow) { TestWindow_ = &testWindow; }

    TLabel Label1;
    TTimer Timer1;
    bool FadeSplash = false;

private:
    void FormCreate();
    void Timer1Timer();
    void CentreName();
    void ShowTestWindow();

    std::string FirstArgument_;
    TForm* TestWindow_ = nullptr;
};
