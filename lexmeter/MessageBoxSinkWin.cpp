/*
 * Shows each message in a program message box with a single OK button.
 */
#include "MessageBoxSinkWin.h"

#include "MessageBoxWin.h"

void TMessageBoxSink::ShowMessage(const std::string& text, const std::string& caption)
{
    ProgramMessageBox(text, caption.c_str(), MB_OK);
}
