/*
 * Builds CreateProcess command lines word by word, quoting only where the C runtime's parser would
 * otherwise split or alter a word, and turns host absolute paths into drive Z: paths.
 */
#include "ProgramCommandLine.h"

namespace uidriver {

namespace {

std::string QuoteWord(const std::string& word)
{
    // A word without blanks or quotes passes unchanged; an empty word is quoted so that it still
    // arrives as an empty argument.
    if (!word.empty() && word.find_first_of(" \t\n\v\"") == std::string::npos)
        return word;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    // ...and so are those before the closing quote.
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

} // namespace

std::string BuildCommandLine(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty())
            line += ' ';
        line += QuoteWord(word);
    }
    return line;
}

std::string ToWindowsPath(const std::string& path)
{
    // Empty, relative and double-slash paths are returned untouched.
    if (path.empty() || path[0] != '/' || path.compare(0, 2, "//") == 0)
        return path;
    std::string windows = "Z:" + path;
    for (char& c : windows) {
        if (c == '/')
            c = '\\';
    }
    return windows;
}

} // namespace uidriver
