// The records only a rollback undoes (kinds above LastUndoKind): what a
// change of the installation run replaced or took away, captured right
// before the change. Their data holds the record's strings first, each ended
// by a NUL as RecordString reads them, then the captured state, little-endian:
//
//   ukRestoreFile         [backup, original]
//   ukRestoreAttributes   [file]; Extra: the attributes
//   ukRestoreRegValue     [subkey, value name]; Extra: the root; a value
//   ukRestoreRegKeyTree   [subkey]; Extra: the root; a tree
//   ukRestoreIniValue     [file, section, key]; u8 section present,
//                         u8 value present, then (present) a text
//   ukRestoreIniSection   [file, section]; u8 present, u32 line count,
//                         that many texts
//   ukRestoreSharedCount  [file]; a value
//   ukRestoreProgmanItem  [group, item]; texts command line, default
//                         folder, icon path; u32 x, y, icon index, hot key;
//                         u8 minimized
//
// where a value is u8 present, then (present) u32 type and bytes; a tree is
// u32 value count, each value as a text (its name), u32 type and bytes, then
// u32 subkey count, each subkey as a text (its name) and a tree; a text and
// bytes are a u32 length and that many bytes.
#pragma once

#include <cstdint>
#include <string>

#include "RollbackState.h"
#include "Undo.h"

void AddFileRestore(TUndoChanges& log, const std::string& backup, const std::string& original);
void AddAttributesRestore(TUndoChanges& log, const std::string& file, uint32_t attributes);
void AddRegValueRestore(TUndoChanges& log, uint32_t root, const std::string& subkey, const std::string& valueName,
                        const TRegValueState& state);
void AddRegKeyTreeRestore(TUndoChanges& log, uint32_t root, const std::string& subkey, const TRegKeyTree& tree);
void AddIniValueRestore(TUndoChanges& log, const std::string& file, const std::string& section, const std::string& key,
                        const TIniValueState& state);
void AddIniSectionRestore(TUndoChanges& log, const std::string& file, const std::string& section,
                          const TIniSectionState& state);
void AddSharedCountRestore(TUndoChanges& log, const std::string& file, const TRegValueState& state);
void AddProgmanItemRestore(TUndoChanges& log, const std::string& group, const TProgmanItemState& item);
// For what the run made where nothing was, and which the uninstall must
// leave: a rollback removes it (a folder only when empty).
void AddRollbackRemoval(TUndoChanges& log, const std::string& path, TRollbackRemoval what);

// Takes a rollback-only record apart and calls its restore step. Raises
// EUndoRecordError for data that none of the functions above made; a kind
// above LastRollbackKind restores nothing. False when the step failed
// without an error of its own.
bool RestoreFromRecord(const TUndoRecord& record, TUndoSystem& system);

// Registry trees deeper than this cannot be made; deeper data is damaged.
inline constexpr std::size_t MaxRegKeyTreeDepth = 512;
