// Renames that Windows carries out at its next start, as text: the lines of
// WININIT.INI (95 family), whose "[rename]" section lists destination=source,
// and the entries of PendingFileRenameOperations (NT), pairs of a source
// "\??\path" and a destination ("!\??\path" to replace, empty to delete).
#pragma once

#include <string>
#include <vector>

// The lines of WININIT.INI with "destination=source" added at the end of its
// rename section: before the section that follows it, or in a new rename
// section at the end.
std::vector<std::string> WithRenameLine(const std::vector<std::string>& lines, const std::string& destination,
                                        const std::string& source);

// The lines without every rename line whose source is `source` (letters
// compared without regard to case, as file names are).
std::vector<std::string> WithoutRenameLine(const std::vector<std::string>& lines, const std::string& source);

// Whether WININIT.INI with these lines would hold nothing but blank lines
// and empty rename sections, so that it can go.
bool HoldsNothingButEmptyRenameSections(const std::vector<std::string>& lines);

// A file's lines; CR LF, LF or CR end a line.
std::vector<std::string> SplitLines(const std::string& text);
// The lines, each ended by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// The pending renames without the pairs whose source is `source`, a path in
// UTF-16 as the entries are. An unpaired last entry is kept as it was.
std::vector<std::u16string> WithoutPendingRename(const std::vector<std::u16string>& entries,
                                                 const std::u16string& source);
