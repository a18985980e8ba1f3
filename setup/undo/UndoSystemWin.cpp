/*
 * Starts and ends a Win32 undo run: it shows each failure except a silent abort, and at Finish it
 * tells the shell to refresh each collected folder that still exists. Finish then clears both
 * folder lists and ends any Program Manager conversation, which the destructor also ends.
 */
#include "UndoSystemWin.h"

#include <shlobj.h>

#include "CmnFunc2Win.h"
#include "ShellNotifyWin.h"
#include "SilentAbort.h"

TUndoSystemWin::TUndoSystemWin(const TUndoTexts& texts, const TDDETexts& ddeTexts, TUndoDialogs& dialogs)
    : UndoTexts(texts), DDETexts(ddeTexts), Dialogs(dialogs)
{}

TUndoSystemWin::~TUndoSystemWin()
{
    EndProgmanConversation();
}

void TUndoSystemWin::ReportFailure(const std::exception& error)
{
    if (dynamic_cast<const ESilentAbort*>(&error))
        return;
    Dialogs.ShowError(std::string(error.what()) + ".", UndoTexts.StepFailedCaption);
}

void TUndoSystemWin::Finish() noexcept
{
    for (std::size_t i = 0; i < RefreshDirs.Count(); ++i) {
        if (IsDirectory(RefreshDirs[i]))
            NotifyShell(SHCNE_UPDATEDIR, SHCNF_FLUSH, RefreshDirs[i]);
    }
    RefreshDirs.Clear();
    RemovedDirs.Clear();
    EndProgmanConversation();
}
