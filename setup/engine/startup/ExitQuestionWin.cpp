#include "ExitQuestionWin.h"

#include "CmnFuncWin.h"
#include "Msgs.h"

bool ConfirmExitSetup()
{
    return ShowMessageBox(Msgs::ExitQuestion, Msgs::ExitCaption, mkConfirmation, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}
