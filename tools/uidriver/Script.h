// Several driver commands in one run, which saves starting a program inside
// Wine per step. One command per line, in the words of the command line:
//
//   # a comment
//   main = wait-window --title "词汇量测试"
//   ok = find-control --parent ${main} --class Button --text OK
//   click ${ok}
//
// Words are split at blanks; "..." keeps blanks and takes \" and \\ as
// escapes; '...' keeps everything as written. ${NAME} is replaced by the value
// of NAME (not inside '...'). "NAME = command" runs the command and keeps its
// output, without the final newline, in NAME instead of printing it.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace uidriver {

using ScriptVariables = std::map<std::string, std::string>;

// Throws UsageError for an unclosed quote or an unknown variable.
std::vector<std::string> SplitScriptLine(const std::string& line, const ScriptVariables& variables);

// Runs one command and returns what it prints.
using ScriptCommandRunner = std::function<std::string(const std::vector<std::string>& words)>;

// Receives what a command that is not assigned printed, as soon as it ran.
using ScriptPrinter = std::function<void(const std::string& text)>;

// Runs the script line by line. The first failure ends the script: the error
// is rethrown with its line number in front.
void RunScript(std::istream& script, const ScriptCommandRunner& run, const ScriptPrinter& print);

} // namespace uidriver
