/*
 * Builds and runs the modal dialog that asks for the folder holding a missing slice file.
 * PromptForDisk fills in the slice file name, the prompt and the starting folder, then reads back
 * the result. OK accepts only when the slice file exists at the path formed from the typed text.
 * Any other close asks whether to leave setup.
 */
#include "NewDiskFormWin.h"

#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "DiskSlices.h"
#include "ExitQuestionWin.h"
#include "InstFuncWin.h"
#include "Msgs.h"
#include "PathParts.h"
#include "SelDirWin.h"
#include "TrimBlanks.h"

namespace {

// The disk picture's ground: pure blue.
constexpr COLORREF DiskPictureGround = RGB(0, 0, 255);

TFormDesign NewDiskDesign()
{
    TFormDesign design;
    design.Name = "NewDiskForm";
    design.Caption = Msgs::NewDiskCaption;
    design.BorderStyle = TBorderStyle::Dialog;
    design.Placement = TFormPlacement::ScreenCenter;
    design.Bounds = {0, 0, 377, 169};
    design.Color = GetSysColor(COLOR_BTNFACE);
    return design;
}

} // namespace

TNewDiskForm::TNewDiskForm()
    : TForm(NewDiskDesign()), DiskPaintBox(*this, "DiskPaintBox", {8, 8, 48, 48}),
      SelectDiskLabel(*this, "SelectDiskLabel", 101, {72, 8, 297, 72}),
      PathLabel(*this, "PathLabel", 102, {8, 80, 0, 0}, Msgs::PathLabel),
      PathEdit(*this, "PathEdit", 103, {8, 96, 281, 21}),
      BrowseButton(*this, "BrowseButton", 104, {296, 95, 73, 23}, Msgs::BrowseButton),
      OKButton(*this, "OKButton", 105, {216, 137, 73, 23}, Msgs::OKButton),
      CancelButton(*this, "CancelButton", 106, {296, 137, 73, 23}, Msgs::CancelButton)
{
    OnCreate = [this](TComponent&) { FormCreate(); };
    OnCloseQuery = [this] { return FormCloseQuery(); };
    DiskPaintBox.OnPaint = [this](HDC dc, const RECT& rect) { DiskPaintBoxPaint(dc, rect); };
    BrowseButton.OnClick = [this](TComponent&) { BrowseButtonClick(); };
    OKButton.OnClick = [this](TComponent&) { OKButtonClick(); };
    CancelButton.OnClick = [this](TComponent&) { Close(); };
}

void TNewDiskForm::FormCreate()
{
    DiskBitmap = TBitmap::FromResource("DISKIMAGE");
    SelectDiskLabel.SetWordWrap(true);
    PathLabel.SetAutoSize(true);
    OKButton.SetDefault(true);
    CancelButton.SetCancel(true);
}

bool TNewDiskForm::FormCloseQuery()
{
    // An accepted folder closes at once. Otherwise the close goes ahead only when the user
    // confirms leaving setup, and the dialog stays open if not.
    return Accepted_ || ConfirmExitSetup();
}

void TNewDiskForm::DiskPaintBoxPaint(HDC dc, const RECT& rect)
{
    // Pixels of the pure blue ground are left out, so the form's face shows through.
    DiskBitmap.DrawTransparent(dc, rect.left, rect.top, DiskPictureGround);
}

void TNewDiskForm::BrowseButtonClick()
{
    // Blanks around the typed text are trimmed before it seeds the folder browser. The edit
    // changes only when a folder is picked.
    std::string dir = TrimBlanks(PathEdit.Text());
    if (AskForDirectory(dir, Handle()))
        PathEdit.SetText(dir);
}

void TNewDiskForm::OKButtonClick()
{
    // A path is formed from the typed text and the slice file name. It must name an existing file
    // before the dialog may close, or an error is shown and the dialog stays.
    const std::string path = TypedSlicePath(PathEdit.Text(), SliceFileName, FullPathName);
    if (!IsExistingFile(path)) {
        ShowMessageBox(SliceNotInFolderText(SliceFileName, path, IsNewShell()), "", mkError, MB_OK);
        return;
    }
    CheckedPath_ = path;
    Accepted_ = true;
    Close();
}

bool PromptForDisk(int32_t slice, const std::string& fileName, std::string& dir)
{
    auto form = CreateForm<TNewDiskForm>();
    form->SliceFileName = fileName;
    form->SelectDiskLabel.SetCaption(SelectDiskText(slice, IsNewShell()));
    form->PathEdit.SetText(dir);
    form->ShowModal();
    if (!form->Accepted())
        return false;
    // Only the folder part of the checked path, with its trailing backslash, goes back to the
    // caller.
    dir = ExtractFilePath(form->CheckedPath());
    return true;
}
