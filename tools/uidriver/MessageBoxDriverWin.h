// Message boxes: found by what makes them one (a dialog whose text sits in
// the static control with id 0xFFFF), read, and answered by a button.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

namespace uidriver {

struct MessageBoxButton {
    HWND window;
    int id;            // IDOK, IDCANCEL...
    std::string label; // as shown, mnemonic marks included
};

struct MessageBoxInfo {
    HWND window;
    std::string caption;
    std::string text;
    std::vector<MessageBoxButton> buttons;
};

bool IsMessageBox(HWND window);
MessageBoxInfo ReadMessageBox(HWND window);
// The topmost visible message box (of process, unless 0), waited for.
MessageBoxInfo WaitForMessageBox(DWORD process, std::chrono::milliseconds timeout);

// "IDOK" -> 1 ... "IDCONTINUE" -> 11; -1 for other words.
int ButtonIdFromName(const std::string& name);
std::string ButtonIdName(int id);

// Presses the button named by its id name (IDYES) or its label ("是" or
// "是(&Y)"), then waits for the box to close.
void PressMessageBoxButton(const MessageBoxInfo& box, const std::string& button, std::chrono::milliseconds timeout);

} // namespace uidriver
