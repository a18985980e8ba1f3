/*
 * Runs driver scripts. RunScript reads lines and hands each to RunLine, which skips blank and
 * comment lines, splits the line with LineSplitter while replacing variables, and either prints
 * the command's output or stores it in a variable. The variables live for one RunScript call, so a
 * value assigned on one line can be used on any later line. Errors leave with the line number in
 * front and keep their type.
 */
#include "Script.h"

#include <cctype>

#include "UiError.h"

namespace uidriver {

namespace {

// A name starts with a letter or underscore; digits are allowed only after the first character, so
// "x1" is a name and "1x" is not.
bool IsNameChar(char c, bool first)
{
    return c == '_' || std::isalpha(static_cast<unsigned char>(c)) ||
           (!first && std::isdigit(static_cast<unsigned char>(c)));
}

bool IsName(const std::string& word)
{
    if (word.empty())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (!IsNameChar(word[i], i == 0))
            return false;
    }
    return true;
}

// Splits one line in a single pass; inWord_ is kept apart from word_ so that an empty quote such
// as '' still yields an empty word. It holds references to the line and the variables, which must
// outlive it.
class LineSplitter {
public:
    LineSplitter(const std::string& line, const ScriptVariables& variables) : line_(line), variables_(variables) {}

    std::vector<std::string> Split()
    {
        while (pos_ < line_.size()) {
            char c = line_[pos_];
            // Blanks end the current word; '\r' is a blank so lines from CRLF files split cleanly.
            if (c == ' ' || c == '\t' || c == '\r') {
                EndWord();
                ++pos_;
            } else if (c == '\'') {
                ReadSingleQuoted();
            } else if (c == '"') {
                ReadDoubleQuoted();
            } else if (StartsVariable()) {
                ReadVariable();
            } else {
                Append(c);
                ++pos_;
            }
        }
        EndWord();
        return words_;
    }

private:
    void Append(char c)
    {
        word_ += c;
        inWord_ = true;
    }

    void EndWord()
    {
        if (inWord_)
            words_.push_back(word_);
        word_.clear();
        inWord_ = false;
    }

    bool StartsVariable() const { return line_.compare(pos_, 2, "${") == 0; }

    void ReadVariable()
    {
        // The variable ends at the first '}' after "${"; the text between is taken as the name
        // exactly as written.
        std::size_t close = line_.find('}', pos_);
        if (close == std::string::npos)
            throw UsageError("unclosed ${");
        std::string name = line_.substr(pos_ + 2, close - pos_ - 2);
        auto found = variables_.find(name);
        if (found == variables_.end())
            throw UsageError("unknown variable ${" + name + "}");
        word_ += found->second;
        inWord_ = true;
        pos_ = close + 1;
    }

    void ReadSingleQuoted()
    {
        // Everything up to the next single quote is kept as written, including backslashes and
        // "${".
        std::size_t close = line_.find('\'', pos_ + 1);
        if (close == std::string::npos)
            throw UsageError("unclosed '");
        word_ += line_.substr(pos_ + 1, close - pos_ - 1);
        inWord_ = true;
        pos_ = close + 1;
    }

    void ReadDoubleQuoted()
    {
        inWord_ = true;
        ++pos_;
        while (pos_ < line_.size() && line_[pos_] != '"') {
            char c = line_[pos_];
            if (c == '\\' && pos_ + 1 < line_.size() && (line_[pos_ + 1] == '"' || line_[pos_ + 1] == '\\')) {
                word_ += line_[pos_ + 1];
                pos_ += 2;
            } else if (StartsVariable()) {
                ReadVariable();
            } else {
                word_ += c;
                ++pos_;
            }
        }
        // Leaving the loop at the end of the line means no closing quote was found.
        if (pos_ == line_.size())
            throw UsageError("unclosed \"");
        ++pos_;
    }

    const std::string& line_;
    const ScriptVariables& variables_;
    std::size_t pos_ = 0;
    std::string word_;
    bool inWord_ = false;
    std::vector<std::string> words_;
};

// One '\n' and then one '\r' are removed, so "42\r\n" is stored as "42".
std::string WithoutFinalNewline(std::string text)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

void RunLine(const std::string& line, const ScriptCommandRunner& run, ScriptVariables& variables,
             const ScriptPrinter& print)
{
    // A line is a comment only when '#' is its first non-blank character; a '#' later on is
    // ordinary text.
    std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#')
        return;
    std::vector<std::string> words = SplitScriptLine(line, variables);
    if (words.empty())
        return;
    // An assignment needs at least three words with "=" as the second word, which is tested after
    // splitting, so "x=cmd" or "x =" alone are run as commands and printed.
    if (words.size() >= 3 && words[1] == "=" && IsName(words[0])) {
        std::string name = words[0];
        words.erase(words.begin(), words.begin() + 2);
        // Assigning a name again replaces its earlier value.
        variables[name] = WithoutFinalNewline(run(words));
    } else {
        print(run(words));
    }
}

} // namespace

std::vector<std::string> SplitScriptLine(const std::string& line, const ScriptVariables& variables)
{
    return LineSplitter(line, variables).Split();
}

void RunScript(std::istream& script, const ScriptCommandRunner& run, const ScriptPrinter& print)
{
    ScriptVariables variables;
    std::string line;
    // Lines are counted from 1, blank and comment lines included, so the number in an error
    // matches the script file.
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            RunLine(line, run, variables, print);
        } catch (const UsageError& error) {
            // Each error is rethrown with its own type, so the caller can still tell a mistake in
            // the script from a failing UI action.
            throw UsageError("line " + std::to_string(number) + ": " + error.what());
        } catch (const UiError& error) {
            throw UiError("line " + std::to_string(number) + ": " + error.what());
        }
    }
}

} // namespace uidriver
