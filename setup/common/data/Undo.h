// The uninstall log: the list of changes an installation made, each record
// being the action that takes its change back. The installation run appends
// one record right after each change; a rollback (setup) or an uninstall
// (the uninstaller) undoes them last first, one step at a time, never
// stopping at a step that fails and collecting the failures. The system
// calls of the steps are behind TUndoSystem, so that the walk and the rules
// of each kind are the same in both programs and testable without Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "Error.h"
#include "RollbackState.h"

// The value of each kind is stored in the log file.
enum TUndoKind : uint8_t {
    ukRemoveDir = 0,
    ukRemoveFile = 1,
    ukRemoveProgmanEntry = 2,
    ukIniRemoveKey = 3,
    ukIniRemoveSection = 4,
    ukRegRemoveKeyTree = 5,
    ukRegBlankDefault = 6,
    ukRegRemoveKeyIfEmpty = 7,
    ukRegRemoveValue = 8,
};
inline constexpr uint8_t LastUndoKind = ukRegRemoveValue;

// Kinds above LastUndoKind live only in the memory of a running
// installation. Undone by its rollback, they put back what the installation
// changed or took away; an uninstall passes over them and they are never
// saved, so the log file and the uninstaller know nothing of them. Each is
// added before its change, so that it is undone after the change's own
// record.
enum TRollbackKind : uint8_t {
    // [backup, original]: the original file, moved aside, goes back.
    ukRestoreFile = 9,
    // [file]; Extra: the attributes the file had.
    ukRestoreAttributes = 10,
    // A registry value as it was, or its absence; Extra: the root.
    ukRestoreRegValue = 11,
    // A registry key with all its values and subkeys; Extra: the root.
    ukRestoreRegKeyTree = 12,
    // An INI value as it was, or its absence.
    ukRestoreIniValue = 13,
    // An INI section's lines as they were.
    ukRestoreIniSection = 14,
    // A SharedDLLs count as it was, or its absence.
    ukRestoreSharedCount = 15,
    // [path]: a file (Extra rrFile), a folder (rrFolder, removed only when
    // empty) or a file waiting for the next restart (rrPendingFile, whose
    // rename is taken back) that the run made and the uninstall leaves
    // alone: nothing was there.
    ukRollbackRemove = 16,
    // [group, item]: the user's Program Manager item that an item of the
    // run replaced, added again with all it held.
    ukRestoreProgmanItem = 17,
};
inline constexpr uint8_t LastRollbackKind = ukRestoreProgmanItem;

// Extra of ukRollbackRemove.
enum TRollbackRemoval : uint32_t { rrFile = 0, rrFolder = 1, rrPendingFile = 2 };

// Extra of ukRemoveDir.
inline constexpr uint32_t udNotify = 1;

// Extra of ukRemoveFile.
enum TUndoFileFlag : uint32_t {
    ufExisted = 1,
    ufUninstallOnly = 2,
    ufShared = 4,
    ufRegServer = 8,
    ufNotify = 16,
};

// A record's data never exceeds this, so that a reader can take every
// record into one 65000-byte buffer behind its 15 fixed bytes.
inline constexpr std::size_t MaxUndoDataLength = 64985;

// Data a writer could not have made, or would have had to cut.
class EUndoRecordError : public EError {
public:
    using EError::EError;
};

struct TUndoRecord {
    uint8_t Kind = 0;
    // Flag bits, or the predefined registry root's 32-bit handle value.
    uint32_t Extra = 0;
    // The record's strings, each followed by one NUL byte.
    std::vector<uint8_t> Data;

    // The n-th string (from 0); every record held by a log has all the
    // strings of its kind.
    std::string RecordString(std::size_t n) const;
};

// How many strings the data of a known kind holds; 0 for a kind above
// LastUndoKind, whose data is not looked at.
std::size_t UndoKindStringCount(uint8_t kind);

struct TUndoTexts;

// The system side of each undo step. Steps raise an exception for a failure
// the user should be told about, and return false for one that only makes
// the run's result false.
class TUndoSystem {
public:
    virtual ~TUndoSystem() = default;

    // Removes the directory if it exists and is empty.
    virtual void RemoveDir(const std::string& dir, bool notify) = 0;
    // Whether taking one user off the shared count would bring it to zero.
    virtual bool SharedCountIsLast(const std::string& file) = 0;
    // True when the count reached zero and the value was removed.
    virtual bool DecrementSharedCount(const std::string& file) = 0;
    virtual bool FileExists(const std::string& file) = 0;
    // The uninstaller's question before a shared file no longer used goes.
    virtual bool ConfirmRemoveSharedFile(const std::string& file) = 0;
    virtual bool UnregisterServer(const std::string& file) = 0;
    // A missing file counts as deleted.
    virtual bool DeleteLoggedFile(const std::string& file, bool notify) = 0;
    // Takes back the rename at the next restart that would have put
    // `tempFile` in the place of `destination`.
    virtual void CancelPendingReplacement(const std::string& tempFile, const std::string& destination) = 0;
    // Program Manager: an empty item means the group, removed when empty.
    virtual bool RemoveProgmanEntry(const std::string& group, const std::string& item) = 0;
    virtual void IniRemoveKey(const std::string& file, const std::string& section, const std::string& key) = 0;
    virtual void IniRemoveSection(const std::string& file, const std::string& section) = 0;
    // An uninstall that has emptied an INI file of its own (never WIN.INI)
    // removes the file too, so that it does not stay behind blank.
    virtual void RemoveIniFileIfBlank(const std::string& file) = 0;
    virtual bool RegRemoveKeyTree(uint32_t root, const std::string& subkey) = 0;
    virtual bool RegBlankDefault(uint32_t root, const std::string& subkey) = 0;
    virtual bool RegRemoveKeyIfEmpty(uint32_t root, const std::string& subkey) = 0;
    virtual bool RegRemoveValue(uint32_t root, const std::string& subkey, const std::string& valueName) = 0;

    // The restore steps of a rollback put back what was there before a
    // change, whether or not the change was then made; each raises when it
    // cannot.
    // Moves the file set aside back over whatever has its name; nothing to
    // do when the backup was never made.
    virtual void RestoreFile(const std::string& backup, const std::string& original) = 0;
    // Nothing to do for a file that is gone.
    virtual void RestoreAttributes(const std::string& file, uint32_t attributes) = 0;
    virtual void RestoreRegValue(uint32_t root, const std::string& subkey, const std::string& valueName,
                                 const TRegValueState& state) = 0;
    // The key becomes exactly the tree: what is there now goes first.
    virtual void RestoreRegKeyTree(uint32_t root, const std::string& subkey, const TRegKeyTree& tree) = 0;
    virtual void RestoreIniValue(const std::string& file, const std::string& section, const std::string& key,
                                 const TIniValueState& state) = 0;
    virtual void RestoreIniSection(const std::string& file, const std::string& section,
                                   const TIniSectionState& state) = 0;
    // The file's SharedDLLs count value.
    virtual void RestoreSharedCount(const std::string& file, const TRegValueState& state) = 0;
    // Adds the item to the group (made again if it is gone).
    virtual void RestoreProgmanItem(const std::string& group, const TProgmanItemState& item) = 0;

    // The texts of the program that undoes.
    virtual const TUndoTexts& Texts() const = 0;
    // Tells the user about a step that failed with an error.
    virtual void ReportFailure(const std::exception& error) = 0;
    // After the last step, also when the run stops early: the shell
    // refreshes, the Program Manager conversation ends.
    virtual void Finish() noexcept = 0;
};

class TUndoChanges;

// Called after each step with the records still to undo, so that a log on
// disk can keep up with the run; and before a step that must not be done
// twice (taking a shared count down), with its record already dropped.
class TUndoCheckpoint {
public:
    virtual ~TUndoCheckpoint() = default;
    // True when the log on disk now holds exactly `remaining`, or is gone.
    virtual bool StepDone(const TUndoChanges& remaining) = 0;
};

// A step that failed: its record and the error text (empty when the step
// failed without one).
struct TUndoFailure {
    TUndoRecord Record;
    std::string Text;
};

struct TUndoRunResult {
    std::vector<TUndoFailure> Failures;
    bool AllDone() const { return Failures.empty(); }
};

class TUndoChanges {
public:
    std::string AppName;
    bool AdminInstall = false;

    // Appends a record whose data is the strings, each followed by a NUL.
    void Add(uint8_t kind, const std::vector<std::string>& strings, uint32_t extra);
    // Appends a record with the given data. Raises EUndoRecordError for data
    // of a kind up to LastUndoKind that is longer than MaxUndoDataLength, or
    // not made of the strings of its kind; the data of a kind above it is
    // taken as it is.
    void AddRaw(uint8_t kind, const uint8_t* data, uint32_t extra, std::size_t length);
    void Clear();
    // Drops the records from the given one on: for a change that failed
    // after its records were written ahead of it.
    void DropFrom(std::size_t index);
    // Drops one record: one written ahead for what is gone again (a
    // temporary file renamed into place).
    void Remove(std::size_t index);
    // Changes whenever the records do, so that a copy on disk can tell
    // whether it is behind.
    uint64_t Revision() const { return Revisions; }

    // First to last.
    const std::vector<TUndoRecord>& Records() const { return List; }
    std::size_t Count() const { return List.size(); }
    bool Empty() const { return List.empty(); }

    // Undoes and drops every record, last first. A failed step is reported
    // and collected, and the run goes on. Only an exhausted memory, or a
    // checkpoint that raises, stops the run; then the records not yet undone
    // stay in the log. A shared count is taken down only once the
    // checkpoint has let go of its record, so that a run started again from
    // the log never takes it down twice; when it cannot, the count and the
    // file stay and the step fails.
    TUndoRunResult Run(bool isUninstall, TUndoSystem& system, TUndoCheckpoint* checkpoint = nullptr);

private:
    std::vector<TUndoRecord> List;
    uint64_t Revisions = 0;
};

// The texts of undoing; the setup engine's and the uninstaller's differ.
struct TUndoTexts {
    // Caption of a failed step's error box.
    const char* StepFailedCaption;
    // %s: the SharedDLLs key path.
    const char* SharedKeyError;
    const char* SharedFileCaption;
    // %s: the file.
    const char* SharedFileQuestion;
    // %s: the log file.
    const char* DamagedLog;
    // %s: the record's root key value in hexadecimal, %s: the subkey.
    const char* UnsafeRegistryRecord;
};

// Whether a record's root value names a predefined key whose subkeys an
// installation may write: HKEY_CLASSES_ROOT, _CURRENT_USER, _LOCAL_MACHINE,
// _USERS, _CURRENT_CONFIG or _DYN_DATA.
bool IsInstallableRegistryRoot(uint32_t root);

// Whether the subkey is a root's direct subkey (such as "Software"), or the
// root itself: a key that holds far more than any one installation made.
// Names are GBK, whose two-byte characters may end in the byte of a
// backslash.
bool IsTopLevelKey(const std::string& subkey);

// Raises EUndoRecordError (the unsafe-record text) for a registry step on an
// empty subkey or under another root, and for the removal of a whole tree
// at a root's direct subkey: it would reach far more than any installation
// made.
void CheckRegistryTarget(uint8_t kind, uint32_t root, const std::string& subkey, const TUndoTexts& texts);

extern const TUndoTexts UndoTextsEngine;
extern const TUndoTexts UndoTextsUninstaller;
