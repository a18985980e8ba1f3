/*
 * Asks for a folder in one of two ways, chosen by IsNewShell: the shell's browser, called through
 * functions looked up at run time, or TSelDirForm. In the form, the drive box steers the folder
 * list, and each change of the list is copied into the edit box. OK sets Accepted_ before closing,
 * while Cancel only closes, so Accepted tells which button ended the dialog.
 */
#include "SelDirWin.h"

#include <shlobj.h>

#include "CmnFunc2Win.h"
#include "Msgs.h"
#include "SystemLibraryWin.h"

namespace {

TFormDesign SelDirDesign()
{
    TFormDesign design;
    design.Name = "SelDirForm";
    design.Caption = Msgs::SelectDirDialogCaption;
    design.BorderStyle = TBorderStyle::Dialog;
    design.Placement = TFormPlacement::ScreenCenter;
    design.Bounds = {0, 0, 257, 233};
    design.Color = GetSysColor(COLOR_BTNFACE);
    return design;
}

using TSHBrowseForFolder = LPITEMIDLIST(WINAPI*)(LPBROWSEINFOA);
using TSHGetPathFromIDList = BOOL(WINAPI*)(LPCITEMIDLIST, LPSTR);
using TSHGetMalloc = HRESULT(WINAPI*)(IMalloc**);

// The shell's browser exists from Windows 4 on: looked up when needed, so
// that the engine still starts where the shell lacks it.
bool BrowseWithShell(std::string& path, HWND owner)
{
    const auto browse = SystemFunction<TSHBrowseForFolder>("shell32.dll", "SHBrowseForFolderA");
    const auto pathFromItems = SystemFunction<TSHGetPathFromIDList>("shell32.dll", "SHGetPathFromIDListA");
    const auto getMalloc = SystemFunction<TSHGetMalloc>("shell32.dll", "SHGetMalloc");
    // If any of the three functions is missing, this returns false, which the caller cannot tell
    // apart from a cancel.
    if (!browse || !pathFromItems || !getMalloc)
        return false;
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.lpszTitle = Msgs::SelectNextDisk;
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    // A null item list means the user cancelled.
    LPITEMIDLIST items = browse(&info);
    if (!items)
        return false;
    char chosen[MAX_PATH] = {};
    const bool hasPath = pathFromItems(items, chosen) != FALSE;
    IMalloc* allocator = nullptr;
    // The item list is freed with the shell's allocator whether or not a path came out of it.
    if (SUCCEEDED(getMalloc(&allocator))) {
        allocator->Free(items);
        allocator->Release();
    }
    // On failure `path` keeps its incoming value.
    if (hasPath)
        path = chosen;
    return hasPath;
}

} // namespace

TSelDirForm::TSelDirForm()
    : TForm(SelDirDesign()), SelectDirectoryLabel(*this, "SelectDirectoryLabel", 101, {8, 8, 241, 16}),
      DirEdit(*this, "DirEdit", 102, {8, 26, 241, 21}), DirList(*this, "DirList", 103, {8, 52, 241, 120}),
      DriveList(*this, "DriveList", 104, {8, 178, 241, 150}),
      OKButton(*this, "OKButton", 105, {92, 204, 75, 23}, Msgs::OKButton),
      CancelButton(*this, "CancelButton", 106, {174, 204, 75, 23}, Msgs::CancelButton)
{
    SelectDirectoryLabel.SetCaption(Msgs::SelectNextDisk);
    DriveList.SetDirList(&DirList);
    DirEdit.SetText(DirList.Directory());
    // Keeps the edit box in step with every change of the list, including those made from the
    // drive box.
    DirList.OnChange = [this](TComponent&) { DirEdit.SetText(DirList.Directory()); };
    OKButton.SetDefault(true);
    CancelButton.SetCancel(true);
    OKButton.OnClick = [this](TComponent&) {
        Accepted_ = true;
        Close();
    };
    CancelButton.OnClick = [this](TComponent&) { Close(); };
}

bool AskForDirectory(std::string& path, HWND owner)
{
    if (IsNewShell())
        return BrowseWithShell(path, owner);
    auto form = CreateForm<TSelDirForm>();
    // A starting path the list rejects is ignored, and the list stays where it began.
    try {
        form->DirList.SelectPath(path);
    } catch (const std::exception&) {
    }
    form->ShowModal();
    if (!form->Accepted())
        return false;
    // The result is the edit box text, not the list's directory, so a typed folder that does not
    // exist is returned as is.
    path = form->DirEdit.Text();
    return true;
}
