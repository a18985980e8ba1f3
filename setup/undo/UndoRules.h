// The texts and rules of undo steps that need no system: Program Manager
// commands and answers, registry root names, the folders a removal touches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RollbackState.h"

// "[ShowGroup("group",5)][DeleteItem("item")]"
std::string ProgmanDeleteItemCommand(const std::string& group, const std::string& item);
// "[DeleteGroup("group")]"
std::string ProgmanDeleteGroupCommand(const std::string& group);
// "[CreateGroup("group")][AddItem(...)]": the item back in its group (made
// again if it is gone) with all it held, in its place.
std::string ProgmanRestoreItemCommand(const std::string& group, const TProgmanItemState& item);

// Whether Program Manager's information on a group (its name in quotes, a
// comma, its path, a comma, then its item count) says it has no items left;
// empty when the text does not have that form.
std::optional<bool> ProgmanGroupIsEmpty(const std::string& groupInfo);

// The folder of a file or folder path, without its trailing backslash unless
// it is a drive root.
std::string ParentDirOf(const std::string& path);
// The help file's index and full-text companions (".GID", ".FTS") of a
// ".HLP" file (extension compared without regard to case); none otherwise.
std::vector<std::string> HelpCompanionFiles(const std::string& path);

// An INI file's text that holds nothing but blanks and line ends.
bool IsBlankIniText(const std::string& text);
// Where the INI functions keep a file named without a folder: the Windows
// folder.
std::string IniFilePath(const std::string& file, const std::string& winDir);

// "HKEY_LOCAL_MACHINE" and its kin for a predefined root value; the value in
// hexadecimal otherwise.
std::string RegistryRootName(uint32_t root);
