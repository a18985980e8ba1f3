// The question for the next disk, asked when a slice file is not found.
#pragma once

#include <cstdint>
#include <string>

#include "BitmapWin.h"
#include "ButtonWin.h"
#include "EditWin.h"
#include "FormWin.h"
#include "LabelWin.h"
#include "PaintBoxWin.h"

class TNewDiskForm : public TForm {
public:
    TNewDiskForm();

    // The slice file the folder must hold.
    std::string SliceFileName;
    bool Accepted() const { return Accepted_; }
    // The slice file in the folder the user named, as it was checked.
    const std::string& CheckedPath() const { return CheckedPath_; }

    TPaintBox DiskPaintBox;
    TLabel SelectDiskLabel;
    TLabel PathLabel;
    TEdit PathEdit;
    TButton BrowseButton;
    TButton OKButton;
    TButton CancelButton;

private:
    void FormCreate();
    bool FormCloseQuery();
    void DiskPaintBoxPaint(HDC dc, const RECT& rect);
    void BrowseButtonClick();
    void OKButtonClick();

    TBitmap DiskBitmap;
    bool Accepted_ = false;
    std::string CheckedPath_;
};

// Asks for the disk that holds slice `slice`, whose file is `fileName`,
// starting from `dir`. True when the user named a folder that holds the
// file: `dir` is then that folder, with a trailing backslash. False when the
// user left setup.
bool PromptForDisk(int32_t slice, const std::string& fileName, std::string& dir);
