#include "ApplicationWin.h"

TApplication& Application()
{
    static TApplication application;
    return application;
}

void TApplication::Run()
{
    if (MainForm_)
        MainForm_->Show();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchUiMessage(msg);
    MainForm_ = nullptr;
    while (!Forms_.empty())
        Forms_.pop_back();
}
