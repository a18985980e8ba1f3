/*
 * Carries out the parts of an undo run that belong to no single step. It shows a step's failure
 * through the dialogs it was given. It tells the shell about changed folders, and at the end of
 * the run it empties its folder lists and ends the Progman conversation, which the destructor also
 * ends. The texts and dialogs are held by reference, so they must outlive the object.
 */
#include "UndoSystemWin.h"

#include <shlobj.h>

#include "CmnFunc2Win.h"
#include "SilentAbort.h"

namespace {

using SHChangeNotifyFn = void(WINAPI*)(LONG, UINT, LPCVOID, LPCVOID);

// The shell of NT 3.51 has no change notifications: looked up at run time.
SHChangeNotifyFn ShellChangeNotify()
{
    HMODULE shell = LoadLibraryA("shell32.dll");
    if (!shell)
        return nullptr;
    return reinterpret_cast<SHChangeNotifyFn>(reinterpret_cast<void*>(GetProcAddress(shell, "SHChangeNotify")));
}

} // namespace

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

void TUndoSystemWin::NotifyShell(long event, unsigned flags, const std::string& path) const
{
    // Looked up once, on the first call; later calls reuse the pointer, null included.
    static const SHChangeNotifyFn notify = ShellChangeNotify();
    if (notify)
        notify(event, flags, path.c_str(), nullptr);
}

void TUndoSystemWin::Finish() noexcept
{
    for (std::size_t i = 0; i < RefreshDirs.Count(); ++i) {
        if (IsDirectory(RefreshDirs[i]))
            NotifyShell(SHCNE_UPDATEDIR, SHCNF_PATH | SHCNF_FLUSH, RefreshDirs[i]);
    }
    RefreshDirs.Clear();
    RemovedDirs.Clear();
    EndProgmanConversation();
}
