#include "MessageBoxWin.h"

#include "WindowTextWin.h"
#include "WindowsAsideWin.h"

namespace {

TMessageBoxStandIn StandIn = nullptr;
TMessageBoxListener Listener = nullptr;

int ShowOrStandIn(const std::string& text, const char* caption, UINT flags)
{
    if (StandIn)
        return StandIn(text, caption, flags);
    HWND owner = GetActiveWindow();
    // Keeps the program's windows aside for as long as the box is up.
    TProgramWindowsAside aside(owner);
    return MessageBox936(owner, text, caption, flags);
}

} // namespace

void SetMessageBoxStandIn(TMessageBoxStandIn standIn)
{
    StandIn = standIn;
}

void SetMessageBoxListener(TMessageBoxListener listener)
{
    Listener = listener;
}

int ProgramMessageBox(const std::string& text, const char* caption, UINT flags)
{
    const int answer = ShowOrStandIn(text, caption, flags);
    if (Listener)
        Listener(text, caption, flags, answer);
    return answer;
}
