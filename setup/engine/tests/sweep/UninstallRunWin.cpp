/*
 * Runs an uninstall to its end as a user would. The command is read from the entry's
 * UninstallString under HKLM, split into words and started; then the stub is polled until it
 * exits, and each message box that appears meanwhile is answered. Boxes that match the
 * confirmation prefix or the shared-file caption get Yes; any other box gets OK and its text is
 * kept, so the last such box is what the run returns. UninstallThroughIcon builds the stub's
 * command itself instead of reading it from the registry.
 */
#include <windows.h>

#include "UninstallRunWin.h"

#include <chrono>
#include <stdexcept>
#include <vector>

#include "MessageBoxDriverWin.h"
#include "ProcessWin.h"
#include "UiError.h"
#include "WindowFinderWin.h"

namespace {

using namespace std::chrono_literals;

const char* const UninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
// The final box of the uninstaller: an information box with only OK.
const char* const ConfirmStart = "你确实想完全清除";
const char* const SharedFileCaption = "清除共享的文件吗?";

std::string RegisteredCommand(const std::string& keyName)
{
    // UninstallKey ends in a backslash, so the entry's key name is simply appended.
    const std::string key = UninstallKey + keyName;
    char command[2048] = {};
    // One byte less than the buffer is offered, so the zeroed last byte always ends the text even
    // when the stored value has no terminator.
    DWORD size = sizeof command - 1;
    DWORD type = 0;
    HKEY opened;
    LONG read = RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE, &opened);
    if (read == ERROR_SUCCESS) {
        read = RegQueryValueExA(opened, "UninstallString", nullptr, &type, reinterpret_cast<BYTE*>(command), &size);
        RegCloseKey(opened);
    }
    // A missing key, a missing value, a value too long for the buffer or a type other than REG_SZ
    // all end up here.
    if (read != ERROR_SUCCESS || type != REG_SZ)
        throw std::runtime_error("no UninstallString under HKLM\\" + key);
    return command;
}

// The command's words: blank-separated, double quotes grouping.
std::vector<std::string> CommandWords(const std::string& command)
{
    // Quotes only switch grouping and are dropped. For example, the command "C:\Program
    // Files\r.exe" /U a gives three words: the path without quotes, "/U" and "a". Runs of blanks
    // give no empty words, but a bare pair of quotes gives an empty word.
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (char c : command) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

// Starts the stub with its words, answers the questions and returns the text
// of the final box.
std::string Uninstall(const std::vector<std::string>& words)
{
    uidriver::Program stub = uidriver::StartProgram(words, "");
    std::string finalText;
    // One deadline covers the whole run, including the time spent waiting for boxes and pressing
    // their buttons.
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    for (;;) {
        try {
            // A zero wait that throws UiError is taken to mean the stub still runs; returning
            // normally means it has exited and the loop ends.
            stub.WaitForExit(0ms);
            break;
        } catch (const uidriver::UiError&) {
        }
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the uninstall did not end within 120 s");
        uidriver::MessageBoxInfo box;
        try {
            // Looks for a box for 200 ms; when none appears, the loop goes back to checking
            // whether the stub has exited.
            box = uidriver::WaitForMessageBox(0, 200ms);
        } catch (const uidriver::UiError&) {
            continue;
        }
        // rfind with position 0 only matches at the start, so this tests whether the text begins
        // with ConfirmStart.
        const bool question = box.text.rfind(ConfirmStart, 0) == 0 || box.caption == SharedFileCaption;
        if (!question)
            finalText = box.text;
        uidriver::PressMessageBoxButton(box, question ? "IDYES" : "IDOK", 10s);
    }
    // An exit with no box other than the questions counts as a failure, not as an empty result.
    if (finalText.empty())
        throw std::runtime_error("the uninstaller ended without its final box");
    return finalText;
}

} // namespace

std::string UninstallThroughRegistration(const std::string& keyName)
{
    const std::vector<std::string> words = CommandWords(RegisteredCommand(keyName));
    // Only the first word is checked, as a file that exists. The message reads the command again,
    // to show it exactly as registered.
    if (words.empty() || GetFileAttributesA(words[0].c_str()) == INVALID_FILE_ATTRIBUTES)
        throw std::runtime_error("the registered uninstall program is missing: " + RegisteredCommand(keyName));
    return Uninstall(words);
}

std::string UninstallThroughIcon(const std::string& winDir, const std::string& appDir)
{
    // The same word list CommandWords would make from the command the uninstall icon runs.
    return Uninstall({winDir + "\\REMOVE32.EXE", "/U", appDir + "\\UNINST0.000", appDir + "\\UNINST1.000"});
}
