// uidriver: drives the windows of programs under test, one command per run
// or a script of commands. See README.md.
#include <fcntl.h>
#include <io.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "CommandsWin.h"
#include "ProgramCommandLine.h"
#include "Script.h"
#include "TextCodecWin.h"
#include "UiError.h"

namespace {

// Reads the whole script as raw bytes and converts it from UTF-8 to the ANSI text the driver works
// in; a script that cannot be opened ends the run as a UiError, with exit code 1.
std::string ReadScript(const std::string& path)
{
    std::ifstream file(uidriver::ToWindowsPath(path), std::ios::binary);
    if (!file)
        throw uidriver::UiError("cannot open script " + path);
    std::string utf8((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return uidriver::Utf8ToAnsi(utf8);
}

// Converts ANSI text to UTF-8 only when --utf8 was given; otherwise the text passes through
// unchanged.
std::string Converted(const std::string& ansi, bool utf8)
{
    return utf8 ? uidriver::AnsiToUtf8(ansi) : ansi;
}

void Print(const std::string& ansi, bool utf8)
{
    std::cout << Converted(ansi, utf8) << std::flush;
}

void RunScriptFile(uidriver::Driver& driver, const std::string& path, bool utf8)
{
    std::istringstream script(ReadScript(path));
    // Every command of the script goes to the same driver, so whatever it keeps carries over from
    // one command to the next; each output is converted unless driver.PrintedUtf8() reports true.
    uidriver::RunScript(
        script, [&](const std::vector<std::string>& words) { return driver.Run(words); },
        [&](const std::string& text) { Print(text, utf8 && !driver.PrintedUtf8()); });
}

} // namespace

int main(int argc, char** argv)
{
    // Texts are printed byte for byte: no CR before LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> words(argv + 1, argv + argc);
    // --utf8 is recognised only as the very first argument, and it is removed before the command
    // words are read.
    bool utf8 = !words.empty() && words[0] == "--utf8";
    if (utf8)
        words.erase(words.begin());
    uidriver::Driver driver;
    try {
        if (!words.empty() && words[0] == "script") {
            if (words.size() != 2)
                throw uidriver::UsageError("usage: script FILE");
            RunScriptFile(driver, words[1], utf8);
        } else {
            const std::string output = driver.Run(words);
            Print(output, utf8 && !driver.PrintedUtf8());
        }
    } catch (const uidriver::UsageError& error) {
        // Usage errors exit with 2 and other driver failures with 1; both messages go to stderr
        // after the "uidriver: " prefix.
        std::cerr << "uidriver: " << Converted(error.what(), utf8) << "\n";
        return 2;
    } catch (const uidriver::UiError& error) {
        std::cerr << "uidriver: " << Converted(error.what(), utf8) << "\n";
        return 1;
    }
    return 0;
}
