// The checks of the destination folder and the program-group name the user
// typed, without the questions that need the disk (free space, an existing
// folder), and the texts the wizard builds from the setup's names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The outcome of a check: the text as the edit box shows it afterwards, and
// the error text when the check failed.
struct TNameCheck {
    std::string Text;
    std::optional<std::string> Error;
};

// Steps 1 to 5 of the folder check, up to the drive letter: trimmed; not a
// UNC path; a full path; no forbidden character (more of them before
// Windows 4). The text is the trimmed one; the caller removes one trailing
// backslash once the drive has answered.
TNameCheck CheckFolderText(const std::string& text, int majorVersion);
// A folder the user gave (typed, or as a switch) that reached the program as
// wide text, as code page 936 keeps it: `text` when it converted there and
// back unchanged (`exact`); else `shortName`, the system's short name for
// it, when there is one that code page 936 holds (nullopt when not); else
// the error that asks for another folder, the text staying as given.
TNameCheck CheckFolderCodePage(const std::string& text, bool exact, const std::optional<std::string>& shortName);
// The characters a folder may not hold from its fourth character on.
std::string ForbiddenFolderChars(int majorVersion);

// The group check: trimmed, runs of backslashes collapsed, one leading and
// one trailing backslash removed; then not empty, no forbidden character,
// no part "." or "..", and no longer than the group field.
TNameCheck CheckGroupText(const std::string& text, int majorVersion);
std::string ForbiddenGroupChars(int majorVersion);
// The group the wizard proposes for the setup's default. Before Windows 4 a
// Program Manager group takes no backslash, which a default made for the
// Start menu may hold: there its parts are joined by blanks, so that the
// proposal passes the group check.
std::string ProposedGroupName(const std::string& defaultGroup, int majorVersion);

// Every character but spaces, separated by single spaces.
std::string SpacedList(const std::string& text);

// The installation size in megabytes, rounded up to a tenth ("[mb]").
std::string MegabytesText(std::uint64_t totalBytes);

// "[name]", "[name/ver]" and "[mb]" replaced.
std::string SubstituteSetupNames(const std::string& text, const std::string& title, const std::string& titleWithVersion,
                                 std::uint64_t totalBytes);

// Bytes free from the answer of GetDiskFreeSpace, in 64 bits.
std::uint64_t FreeBytesOf(std::uint32_t bytesPerSector, std::uint32_t sectorsPerCluster, std::uint32_t freeClusters);
