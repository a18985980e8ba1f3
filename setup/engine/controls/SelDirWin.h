// Asking the user for a folder: the shell's folder browser on the new shell,
// else the engine's own dialog with a folder list and a drive box.
#pragma once

#include <windows.h>

#include <string>

#include "ButtonWin.h"
#include "EditWin.h"
#include "FormWin.h"
#include "LabelWin.h"
#include "NewDirListWin.h"
#include "NewDriveComboWin.h"

class TSelDirForm : public TForm {
public:
    TSelDirForm();

    bool Accepted() const { return Accepted_; }

    TLabel SelectDirectoryLabel;
    TEdit DirEdit;
    TNewDirectoryListBox DirList;
    TNewDriveComboBox DriveList;
    TButton OKButton;
    TButton CancelButton;

private:
    bool Accepted_ = false;
};

// `path` comes in as the folder to start from and goes out as the chosen
// one (the dialog's edit box as the user left it). False when cancelled.
bool AskForDirectory(std::string& path, HWND owner);
