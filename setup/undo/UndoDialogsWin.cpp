/*
 * Puts the undo steps' questions and errors to the user in one of two ways: as message boxes, or
 * as lines in the run's log with every question answered No.
 */
#include "UndoDialogsWin.h"

#include "CmnFuncWin.h"
#include "UninstText.h"

bool TMessageBoxUndoDialogs::AskYesNo(const std::string& text, const std::string& caption)
{
    return ShowMessageBox(text, caption, mkConfirmation, MB_YESNO) == IDYES;
}

void TMessageBoxUndoDialogs::ShowError(const std::string& text, const std::string& caption)
{
    ShowMessageBox(text, caption, mkCriticalError, MB_OK);
}

bool TUnattendedUndoDialogs::AskYesNo(const std::string& text, const std::string& caption)
{
    // The logged question carries UnattendedNoAnswer, so the log shows which answer was taken.
    Log(caption + ": " + text + " " + UnattendedNoAnswer);
    return false;
}

void TUnattendedUndoDialogs::ShowError(const std::string& text, const std::string& caption)
{
    Log(caption + ": " + text);
}
