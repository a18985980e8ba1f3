// The undo steps on Win32: files and folders with the shell told of them,
// shared counts, restart renames, Program Manager through DDE, INI files and
// the registry. One object serves one run of the log.
#pragma once

#include <windows.h>
// after windows.h, which it needs
#include <ddeml.h>

#include <memory>
#include <string>

#include "DDEIntWin.h"
#include "SimpleStringList.h"
#include "Undo.h"
#include "UndoDialogsWin.h"

class TUndoSystemWin : public TUndoSystem {
public:
    TUndoSystemWin(const TUndoTexts& texts, const TDDETexts& ddeTexts, TUndoDialogs& dialogs);
    ~TUndoSystemWin() override;
    TUndoSystemWin(const TUndoSystemWin&) = delete;
    TUndoSystemWin& operator=(const TUndoSystemWin&) = delete;

    void RemoveDir(const std::string& dir, bool notify) override;
    bool SharedCountIsLast(const std::string& file) override;
    bool DecrementSharedCount(const std::string& file) override;
    bool FileExists(const std::string& file) override;
    bool ConfirmRemoveSharedFile(const std::string& file) override;
    bool UnregisterServer(const std::string& file) override;
    bool DeleteLoggedFile(const std::string& file, bool notify) override;
    void CancelPendingReplacement(const std::string& tempFile, const std::string& destination) override;
    bool RemoveProgmanEntry(const std::string& group, const std::string& item) override;
    void IniRemoveKey(const std::string& file, const std::string& section, const std::string& key) override;
    void IniRemoveSection(const std::string& file, const std::string& section) override;
    void RemoveIniFileIfBlank(const std::string& file) override;
    bool RegRemoveKeyTree(uint32_t root, const std::string& subkey) override;
    bool RegBlankDefault(uint32_t root, const std::string& subkey) override;
    bool RegRemoveKeyIfEmpty(uint32_t root, const std::string& subkey) override;
    bool RegRemoveValue(uint32_t root, const std::string& subkey, const std::string& valueName) override;
    void RestoreFile(const std::string& backup, const std::string& original) override;
    void RestoreAttributes(const std::string& file, uint32_t attributes) override;
    void RestoreRegValue(uint32_t root, const std::string& subkey, const std::string& valueName,
                         const TRegValueState& state) override;
    void RestoreRegKeyTree(uint32_t root, const std::string& subkey, const TRegKeyTree& tree) override;
    void RestoreIniValue(const std::string& file, const std::string& section, const std::string& key,
                         const TIniValueState& state) override;
    void RestoreIniSection(const std::string& file, const std::string& section, const TIniSectionState& state) override;
    void RestoreSharedCount(const std::string& file, const TRegValueState& state) override;
    void RestoreProgmanItem(const std::string& group, const TProgmanItemState& item) override;
    const TUndoTexts& Texts() const override { return UndoTexts; }
    void ReportFailure(const std::exception& error) override;
    void Finish() noexcept override;

private:
    void WaitForRemovedSubdirs(const std::string& dir) const;
    // False when Program Manager cannot be reached.
    bool ConnectToProgman();
    // False also when Program Manager does not list the group's items.
    bool ProgmanListsGroupEmpty(const std::string& group);
    void EndProgmanConversation() noexcept;

    const TUndoTexts& UndoTexts;
    const TDDETexts& DDETexts;
    TUndoDialogs& Dialogs;
    // Folders this run removed, and the ones the shell must refresh at the end.
    TSimpleStringList RemovedDirs;
    TSimpleStringList RefreshDirs;
    std::unique_ptr<TDDE> DDE;
    bool DDEInitFailed = false;
    HSZ ProgmanService = nullptr;
    HCONV ProgmanConversation = nullptr;
};
