/*
 * Asks Abort/Retry/Ignore over an error text; Retry and Ignore come back as answers, and any other
 * result raises the silent abort.
 */
#include "EntryQuestionWin.h"

#include "CmnFuncWin.h"
#include "SilentAbort.h"

TEntryAnswer AskRetryIgnoreAbort(const std::string& text)
{
    switch (ShowMessageBox(text, "", mkError, MB_ABORTRETRYIGNORE | MB_DEFBUTTON2)) {
    case IDRETRY:
        return TEntryAnswer::Retry;
    case IDIGNORE:
        return TEntryAnswer::Ignore;
    default:
        throw ESilentAbort();
    }
}
