#include "RunJournalWin.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "CmnFunc2.h"
#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "DataFile.h"
#include "EventGuardWin.h"
#include "FaultHookWin.h"
#include "FileApiWin.h"
#include "FileReplaceWin.h"
#include "FindFilesWin.h"
#include "FormatText.h"
#include "Msgs.h"
#include "RunJournal.h"
#include "SysErrorWin.h"
#include "UndoDialogsWin.h"
#include "UndoLogFileWin.h"
#include "UndoSystemWin.h"
#include "UniqueNameWin.h"

namespace {

// The names of the files that match the pattern in `dir`; one that code page
// 936 cannot name is none of ours.
std::vector<std::string> FileNamesIn(const std::string& dir, const std::string& pattern)
{
    std::vector<std::string> names;
    for (const TFoundFile& found : FindFiles936(WithBackslash(dir) + pattern, TUnnamable::PassOver)) {
        if (!(found.Attributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(WithBackslash(dir) + found.Name);
    }
    return names;
}

// The journal the bytes hold, when they are one and whole.
std::optional<TRunJournal> WholeJournal(const std::vector<uint8_t>& bytes)
{
    if (!LooksLikeRunJournal(bytes))
        return std::nullopt;
    try {
        return DecodeRunJournal(bytes);
    } catch (const ERunJournalDamaged&) {
        return std::nullopt;
    }
}

bool IsJournalOf(const std::optional<TRunJournal>& journal, const std::string& appName)
{
    return journal && journal->Log.AppName == appName;
}

// A write of a journal cut short (by a power cut) leaves the new contents
// beside the journal, is-XXXXX.~nl. They were written ahead of a change
// not yet made, so the journal, where it is there, still holds all there is
// to undo, and the new contents go. On the 95 family the cut can fall
// between moving the journal aside and moving the new contents in: then the
// new contents, flushed whole before either move, are the journal. New
// contents that are no whole journal, with no journal beside them, are a
// first write cut short, made before any change. What belongs to another
// application is left to its own next setup.
void SettleCutJournalWrites(const std::string& winDir, const std::string& appName)
{
    const std::string newExtension = ReplacementFileName(RunJournalExtension);
    for (const std::string& newFile : FileNamesIn(winDir, RunJournalNewPattern)) {
        // The pattern may also match a name by its short form.
        if (newFile.size() < newExtension.size() ||
            newFile.compare(newFile.size() - newExtension.size(), newExtension.size(), newExtension) != 0)
            continue;
        const std::string journal = newFile.substr(0, newFile.size() - newExtension.size()) + RunJournalExtension;
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> journalBytes;
        try {
            bytes = ReadWholeFile(newFile);
            if (PathExists(journal))
                journalBytes = ReadWholeFile(journal);
        } catch (const EInOutError&) {
            // Held by a setup that is writing it now, or none of ours.
            continue;
        }
        const std::optional<TRunJournal> contents = WholeJournal(bytes);
        if (PathExists(journal)) {
            if (IsJournalOf(WholeJournal(journalBytes), appName))
                DeleteFile936(newFile);
        } else if (IsJournalOf(contents, appName)) {
            MoveFile936(newFile, journal);
        } else if (!contents) {
            DeleteFile936(newFile);
        }
    }
}

// A journal of ours that no writer could have left (its writes are whole
// before they take its place) cannot be taken back. The user hears of it
// once: it goes, so that it stops no later setup; should it stay, the next
// setup tells again.
void ReportDamagedJournal(const std::string& file)
{
    ShowMessageBox(FormatText(Msgs::InterruptedRunDamaged, {file}), "", mkError, MB_OK);
    DeleteFile936(file);
}

// A file that a complete run leaves to delete: one that is gone already
// counts as deleted.
bool DeleteCompletedRunFile(const std::string& file)
{
    if (!FaultStep("DeleteFile", file) && DeleteFile936(file))
        return true;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return true;
    SetLastError(error);
    return false;
}

// A run that ended once complete has nothing to take back: the backups its
// journal names go, then the journal.
void DeleteCompletedRun(const std::string& journal, const std::vector<std::string>& backups)
{
    for (const std::string& file : backups) {
        if (!DeleteCompletedRunFile(file))
            RaiseSysError(file, GetLastError());
    }
    if (!DeleteCompletedRunFile(journal))
        RaiseSysError(journal, GetLastError());
}

// A run ended before it was complete is taken back through its journal,
// which goes with its first record, the uninstall log when only folder
// removals are left.
void RollBackInterruptedRun(const std::string& journal, TRunJournal& contents)
{
    TMessageBoxUndoDialogs dialogs;
    TUndoSystemWin system(UndoTextsEngine, DDETextsEnglish, dialogs);
    TJournalRollback rollback(journal, contents.LogFile);
    contents.Log.Run(false, system, &rollback);
    rollback.End();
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
    Write();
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
    Write();
}

void TRunJournalWin::BeforeChange()
{
    if (Log.Revision() != WrittenRevision)
        Write();
}

void TRunJournalWin::Write()
{
    TJournalWrites writes;
    WriteFileReplacing(File, EncodeRunJournal(Log, LogFile));
    if (!LogFile.empty())
        SaveUndoLogToFile(UninstallLog(), LogFile);
    WrittenRevision = Log.Revision();
}

TJournalRollback TRunJournalWin::StartRollback()
{
    SetChangeJournal(nullptr);
    return TJournalRollback(File, LogFile);
}

TUndoChanges TRunJournalWin::UninstallLog() const
{
    return UninstallLogOf(Log, File, true);
}

std::vector<std::string> TRunJournalWin::Finish(const std::vector<std::string>& backups)
{
    {
        TJournalWrites writes;
        WriteFileReplacing(File, EncodeCompleteRunJournal(Log, LogFile, backups));
    }
    SetChangeJournal(nullptr);
    std::vector<std::string> left;
    for (const std::string& file : backups) {
        if (!DeleteCompletedRunFile(file))
            left.push_back(file);
    }
    if (!DeleteCompletedRunFile(File))
        left.push_back(File);
    File.clear();
    Log.Remove(0);
    return left;
}

void FinishInterruptedRuns(const std::string& winDir, const std::string& appName)
{
    SettleCutJournalWrites(winDir, appName);
    bool told = false;
    for (const std::string& file : FileNamesIn(winDir, RunJournalPattern)) {
        std::vector<uint8_t> bytes;
        try {
            bytes = ReadWholeFile(file);
        } catch (const EInOutError&) {
            continue;
        }
        if (RunJournalAppName(bytes) != appName)
            continue;
        std::optional<TRunJournal> journal = WholeJournal(bytes);
        if (!journal) {
            ReportDamagedJournal(file);
            continue;
        }
        if (journal->Complete) {
            DeleteCompletedRun(file, journal->Backups);
        } else {
            if (!told)
                ShowMessageBox(Msgs::InterruptedRunUndone, "", mkInformation, MB_OK);
            told = true;
            RollBackInterruptedRun(file, *journal);
        }
        // The older contents the 95 family's last write of it left aside.
        const std::string aside = AsideFileName(file);
        if (PathExists(aside) && !DeleteFile936(aside))
            RaiseSysError(aside, GetLastError());
    }
}
