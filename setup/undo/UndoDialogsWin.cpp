#include "UndoDialogsWin.h"

#include "CmnFuncWin.h"

bool TMessageBoxUndoDialogs::AskYesNo(const std::string& text, const std::string& caption)
{
    return ShowMessageBox(text, caption, mkConfirmation, MB_YESNO) == IDYES;
}

void TMessageBoxUndoDialogs::ShowError(const std::string& text, const std::string& caption)
{
    ShowMessageBox(text, caption, mkCriticalError, MB_OK);
}
