/*
 * Runs the directory list control, which keeps Directory_ and the rows built from it in step.
 * Every change of directory goes through the process's current directory: EnterDirectory sets it,
 * the result is read back, then RebuildTree refills the rows and NotifyChange updates DirLabel and
 * calls OnChange. The list and a TNewDriveComboBox point at each other through DriveCombo_ and
 * DirList_. Each destructor clears the other side's pointer. While SelectPath moves the combo to a
 * new drive, DriveChanging_ keeps SetDrive from rebuilding and notifying, so both happen once at
 * the end.
 */
#include "NewDirListWin.h"

#include "CmnFunc2Win.h"
#include "CriticalErrorBoxesWin.h"
#include "DataFile.h"
#include "DriveInfoWin.h"
#include "FileApiWin.h"
#include "FolderImagesWin.h"
#include "MbcsText.h"
#include "NewDriveComboWin.h"
#include "PathFit.h"
#include "PathParts.h"
#include "SysErrorWin.h"
#include "SystemNameWin.h"
#include "TextPaintWin.h"

namespace {

bool HasWildcard(const std::string& name)
{
    return name.find_first_of("*?") != std::string::npos;
}

} // namespace

void EnterDirectory(const std::string& path)
{
    // With the boxes off, a drive without a medium reports through RaiseSysError instead of
    // prompting.
    const TCriticalErrorBoxesOff noBoxes;
    if (!SetCurrentDirectory936(path))
        RaiseSysError(GetLastError());
}

TNewDirectoryListBox::TNewDirectoryListBox(TWinControl& parent, std::string name, int id, const TBounds& bounds)
    : TListBox(parent, std::move(name), id, bounds, TListDesign{true, false, 15}), Directory_(CurrentDirectory936())
{
    OnDrawRow = [this](int index, HDC dc, const RECT& rect, bool selected) { DrawRow(index, dc, rect, selected); };
    OnDblClick = [this](TComponent&) { OpenSelected(); };
    RebuildTree();
}

TNewDirectoryListBox::~TNewDirectoryListBox()
{
    // Unlinks itself so the combo keeps no pointer to a destroyed list.
    if (DriveCombo_)
        DriveCombo_->DirList_ = nullptr;
}

bool TNewDirectoryListBox::SamePath(const std::string& a, const std::string& b) const
{
    // Uses the case rule of the volume read by the last RebuildTree.
    return CaseSensitive_ ? a == b : AnsiUpperCase(a) == AnsiUpperCase(b);
}

void TNewDirectoryListBox::RebuildTree()
{
    // Drawing is off, so the clear and the refill show as one repaint.
    SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
    Clear();
    Items_.clear();
    unsigned long flags = 0;
    // When the root's volume cannot be read, the list stays empty and the case flags keep their
    // old values.
    if (VolumeFlags(DirRoot(Directory_), flags)) {
        // A case-sensitive volume also counts as preserving case.
        PreservesCase_ = (flags & (FS_CASE_SENSITIVE | FS_CASE_IS_PRESERVED)) != 0;
        CaseSensitive_ = (flags & FS_CASE_SENSITIVE) != 0;
        Items_ = BuildDirItems(Directory_, SubfolderNames(Directory_));
        for (const TDirItem& item : Items_)
            AddItem(item.Name, item.Kind);
        SetItemIndex(static_cast<int>(CurrentDirIndex(Items_)));
    }
    SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
    Invalidate();
}

void TNewDirectoryListBox::NotifyChange()
{
    if (DirLabel)
        DirLabel->SetCaption(Directory_);
    if (OnChange)
        OnChange(*this);
}

void TNewDirectoryListBox::SelectPath(const std::string& requested)
{
    std::string path = requested;
    // Brackets around a path are stripped: "[C:\Temp]" becomes "C:\Temp".
    if (path.size() >= 2 && path.front() == '[' && path.back() == ']')
        path = path.substr(1, path.size() - 2);
    // An empty path or the current one changes nothing and sends no notice.
    if (path.empty() || SamePath(path, Directory_))
        return;
    std::string target = FullPathName(path);
    const std::string last = ExtractFileName(target);
    // A last part with wildcards, as in "C:\Temp\*.txt", or an existing file leads to its folder,
    // "C:\Temp".
    if (HasWildcard(last) || (PathExists(target) && !IsDirectory(target)))
        target = WithoutBackslashKeepRoot(ExtractFilePath(target));
    // Tried from where the list is, so that a failure leaves everything as
    // it was.
    const std::string previous = CurrentDirectory936();
    // Throws before any field changes when the folder cannot be entered.
    EnterDirectory(target);
    const std::string entered = CurrentDirectory936();
    const std::string newDrive = ExtractFileDrive(entered);
    // Only a two-character drive such as "D:" moves the drive box; a change of UNC share does not.
    if (!newDrive.empty() && AnsiUpperCase(newDrive) != AnsiUpperCase(ExtractFileDrive(Directory_)) &&
        newDrive.size() == 2) {
        // The combo calls back into SetDrive, which then only updates Directory_.
        DriveChanging_ = true;
        try {
            if (DriveCombo_)
                DriveCombo_->SetDrive(newDrive[0]);
            else
                SetDrive(newDrive[0]);
        } catch (...) {
            DriveChanging_ = false;
            // Back to the folder the process was in, so a failure leaves no trace.
            EnterDirectory(previous);
            throw;
        }
        DriveChanging_ = false;
        // Switching drives enters that drive's own current folder, so the target is entered again.
        EnterDirectory(entered);
    }
    // Taken from the system, so a relative request becomes a full path.
    Directory_ = entered;
    RebuildTree();
    NotifyChange();
}

void TNewDirectoryListBox::SetDrive(char letter)
{
    // A zero letter, or the drive already shown (ignoring case), changes nothing.
    if (!letter || AnsiUpperCase(std::string(1, letter)) == AnsiUpperCase(Directory_.substr(0, 1)))
        return;
    // "D:" without a backslash enters the drive's current folder rather than its root.
    EnterDirectory(std::string(1, letter) + ":");
    Directory_ = CurrentDirectory936();
    if (!DriveChanging_) {
        RebuildTree();
        NotifyChange();
    }
}

void TNewDirectoryListBox::OpenSelected()
{
    const int row = ItemIndex();
    if (row < 0)
        return;
    // Leads where the selected row points, which can be an ancestor, a subfolder or the root.
    SelectPath(DirItemPath(Directory_, Items_, static_cast<std::size_t>(row)));
}

bool TNewDirectoryListBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Asks the dialog to pass Enter through, so the key opens the row instead of pressing the
    // default button.
    if (message == WM_GETDLGCODE && lParam) {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
            result = DLGC_WANTMESSAGE;
            return true;
        }
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        OpenSelected();
        return true;
    }
    return TListBox::OnMessage(message, wParam, lParam, result);
}

void TNewDirectoryListBox::DrawRow(int index, HDC dc, const RECT& rect, bool selected)
{
    SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    // The background is filled even for a row index outside the items.
    if (index < 0 || static_cast<std::size_t>(index) >= Items_.size())
        return;
    const TDirItem& item = Items_[static_cast<std::size_t>(index)];
    const int left = rect.left + DirItemIndent(Directory_, item, static_cast<std::size_t>(index));
    const int imageWidth = DrawRowImage(dc, FolderImage(item.Kind), left, rect);
    RECT text = rect;
    // The text starts 4 pixels right of the image.
    text.left = left + imageWidth + 4;
    const std::string name = DirDisplayName(item.Name, PreservesCase_, CaseSensitive_);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, FontHandle(Font()));
    DrawText936(dc, name, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, old);
}
