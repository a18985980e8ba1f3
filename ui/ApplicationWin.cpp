/*
 * Shows the main form and pumps messages until GetMessage936 returns zero or less, then destroys
 * the forms.
 */
#include "ApplicationWin.h"

#include "WindowApiWin.h"
#include "WindowTextWin.h"

TApplication& Application()
{
    static TApplication application;
    return application;
}

void TApplication::Run()
{
    if (MainForm_ && ShowMainForm)
        MainForm_->Show();
    MSG msg;
    while (GetMessage936(msg) > 0)
        DispatchUiMessage(msg);
    MainForm_ = nullptr;
    // Forms are popped from the back, so the forms owned by the main form go before it.
    while (!Forms_.empty())
        Forms_.pop_back();
}
