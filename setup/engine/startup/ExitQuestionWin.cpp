/*
 * The question defaults to No. A Yes sets LeftByUser, and a No never clears it.
 */
#include "ExitQuestionWin.h"

#include "CmnFuncWin.h"
#include "Msgs.h"
#include "WizardResults.h"

bool ConfirmExitSetup()
{
    const bool leave =
        ShowMessageBox(Msgs::ExitQuestion, Msgs::ExitCaption, mkConfirmation, MB_YESNO | MB_DEFBUTTON2) == IDYES;
    WizardResults().LeftByUser = WizardResults().LeftByUser || leave;
    return leave;
}
