// Text rules shared by every setup program: paths, quoting, replacing and
// command-line parsing. Texts are byte strings in the ANSI code page (GBK);
// the backslash tests step over two-byte characters, whose second byte can be
// the byte of a backslash.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// A parameter outside double quotes stops after this many characters; the
// rest of that word starts the next parameter.
inline constexpr std::size_t MaxCommandParamLength = 4096;

// No parameter grows beyond this many characters, the longest command line
// Windows passes to a process. A quoted section that would carry a parameter
// beyond it is still read up to its closing quote, so the quotes after it keep
// their meaning; only the characters over the bound are dropped.
inline constexpr std::size_t MaxQuotedParamLength = 32767;

std::string WithBackslash(const std::string& path);
std::string WithoutBackslash(const std::string& path);
// Like WithoutBackslash, but a drive root such as C:\ and a lone backslash
// keep their backslash.
std::string WithoutBackslashKeepRoot(const std::string& path);

// A full path: a drive letter, colon and backslash ("C:\\..."), or a network
// path ("\\\\server\\..."). What else the system would take (a name, "C:x",
// "\\x") is found relative to a current directory, which the setup does not
// choose.
bool IsFullPath(const std::string& path);
// Whether a part of the path between separators is ".." (or, since the
// system drops trailing dots and blanks from a name, any part made only of
// dots and blanks with two dots or more): such a path may lead out of the
// folder it names.
bool HasParentDirPart(const std::string& path);

// The path handed to GetFileAttributes for `path`: a drive root (ending in
// ":\") unchanged, anything else without its trailing backslash.
std::string PathForAttributes(const std::string& path);

std::string QuoteIfSpaced(const std::string& text);
// Where new contents of a file wait before they take its place: the file's
// name with the first character of its extension made "~" ("UNINST1.000":
// "UNINST1.~00"), or ".~" added when it has none. Always the same for a
// file, so that what a write cut short left there goes with the next write,
// and still a short (8.3) name for a short name.
std::string ReplacementFileName(const std::string& path);
// Where the 95 family, which cannot move a file over another, keeps a file's
// old contents while the new ones move in: the first two characters of the
// extension made "~~" ("UNINST1.000": "UNINST1.~~0"). Always the same for a
// file, so that whoever comes after a write cut short knows where to look.
std::string AsideFileName(const std::string& path);

// An error text as a box shows it: with a "." appended where NeedsFullStop
// says so.
std::string WithFullStop(const std::string& text);

// Replaces every occurrence of `find` left to right; inserted text is never
// rescanned. An empty `find` leaves the text unchanged.
void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement);

// The command line without the program name and the spaces after it.
std::string CommandTailOf(const std::string& commandLine);

// Reads the parameter that starts at or after `pos` and moves `pos` behind
// it. An empty result means the text has no more parameters.
std::string NextCommandParam(const std::string& text, std::size_t& pos);

// Number of parameters in a command tail.
int CommandParamCountOf(const std::string& tail);
// The n-th parameter (n >= 1) of a command tail; empty when there are fewer.
std::string CommandParamOf(const std::string& tail, int index);

// Calls `call(buffer, size)` the way sized Win32 string functions expect:
// 0 is failure (empty result), a result not smaller than the size is the size
// needed (grow and call again), a smaller result is the length of the answer.
std::string CallWithGrowingBuffer(std::size_t startSize,
                                  const std::function<std::size_t(char* buffer, std::size_t size)>& call);
