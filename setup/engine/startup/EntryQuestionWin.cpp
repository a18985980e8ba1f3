/*
 * Retry and Ignore return an answer; any other result of the box, Abort included, raises
 * ESilentAbort.
 */
#include "EntryQuestionWin.h"

#include "CmnFuncWin.h"
#include "SilentAbort.h"

TEntryAnswer AskRetryIgnoreAbort(const std::string& text, const std::string& caption, UINT defaultButton)
{
    switch (ShowMessageBox(text, caption, mkError, MB_ABORTRETRYIGNORE | defaultButton)) {
    case IDRETRY:
        return TEntryAnswer::Retry;
    case IDIGNORE:
        return TEntryAnswer::Ignore;
    default:
        throw ESilentAbort();
    }
}
