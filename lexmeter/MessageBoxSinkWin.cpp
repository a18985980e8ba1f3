#include "MessageBoxSinkWin.h"

#include "MessageBoxWin.h"

void TMessageBoxSink::ShowMessage(const std::string& text, const std::string& caption)
{
    ShowMessageBox(text, caption, MB_OK);
}
