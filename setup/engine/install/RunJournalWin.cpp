#include "RunJournalWin.h"

#include <windows.h>

#include <vector>

#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "DataFile.h"
#include "EventGuardWin.h"
#include "FaultHookWin.h"
#include "FileReplaceWin.h"
#include "Msgs.h"
#include "RunJournal.h"
#include "SysErrorWin.h"
#include "UndoDialogsWin.h"
#include "UndoLogFileWin.h"
#include "UndoSystemWin.h"
#include "UniqueNameWin.h"

namespace {

// The names of the files that match the pattern in `dir`.
std::vector<std::string> FileNamesIn(const std::string& dir, const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((WithBackslash(dir) + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(WithBackslash(dir) + found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

} // namespace

TJournalRollback::TJournalRollback(std::string journal, std::string logFile)
    : Journal(std::move(journal)), LogFile(std::move(logFile))
{
    if (!LogFile.empty())
        LogCheckpoint.emplace(LogFile, ReportCurrentException);
}

bool TJournalRollback::StepDone(const TUndoChanges& remaining)
{
    TJournalWrites writes;
    // The journal's own record, the first, is undone last: with it the
    // journal is gone and must not come back.
    if (!Journal.empty() && !remaining.Empty())
        WriteFileReplacing(Journal, EncodeRunJournal(remaining, LogFile));
    return !LogCheckpoint || LogCheckpoint->StepDone(UninstallLogOf(remaining, Journal, false));
}

void TJournalRollback::End()
{
    TJournalWrites writes;
    if (LogCheckpoint)
        LogCheckpoint->DeleteLog();
}

TRunJournalWin::TRunJournalWin(TUndoChanges& log, const std::string& winDir)
    : Log(log), File(UniqueFileName(winDir, RunJournalExtension))
{
    Log.Add(ukRemoveFile, {File, ""}, 0);
    Write(Log);
    SetChangeJournal(this);
}

TRunJournalWin::~TRunJournalWin()
{
    SetChangeJournal(nullptr);
}

void TRunJournalWin::KeepLogFile(const std::string& logFile)
{
    LogFile = logFile;
    // Written now, not at the next change: an uninstall command about to
    // name it must find it.
    Write(Log);
}

void TRunJournalWin::BeforeChange()
{
    if (Log.Revision() != WrittenRevision)
        Write(Log);
}

void TRunJournalWin::Write(const TUndoChanges& log)
{
    TJournalWrites writes;
    WriteFileReplacing(File, EncodeRunJournal(log, LogFile));
    if (!LogFile.empty())
        SaveUndoLogToFile(UninstallLogOf(log, File, true), LogFile);
    WrittenRevision = Log.Revision();
}

TJournalRollback TRunJournalWin::StartRollback()
{
    SetChangeJournal(nullptr);
    return TJournalRollback(File, LogFile);
}

void TRunJournalWin::Finish()
{
    SetChangeJournal(nullptr);
    if (FaultStep("DeleteFile", File) || !DeleteFileA(File.c_str()))
        throw EInOutError(SysErrorMessage(GetLastError()));
    File.clear();
    Log.Remove(0);
}

void FinishInterruptedRuns(const std::string& winDir, const std::string& appName)
{
    bool told = false;
    for (const std::string& file : FileNamesIn(winDir, RunJournalPattern)) {
        std::vector<uint8_t> bytes;
        try {
            bytes = ReadWholeFile(file);
        } catch (const EInOutError&) {
            continue;
        }
        if (!LooksLikeRunJournal(bytes))
            continue;
        TRunJournal journal = DecodeRunJournal(bytes);
        if (journal.Log.AppName != appName)
            continue;
        if (!told)
            ShowMessageBox(Msgs::InterruptedRunUndone, "", mkInformation, MB_OK);
        told = true;
        TMessageBoxUndoDialogs dialogs;
        TUndoSystemWin system(UndoTextsEngine, DDETextsEnglish, dialogs);
        TJournalRollback rollback(file, journal.LogFile);
        journal.Log.Run(false, system, &rollback);
        rollback.End();
    }
}
