/*
 * Runs the drive box, listing each drive reported by GetLogicalDrives with its picture and its
 * label text. Drive_ holds the chosen letter in the case of TextCase_, and every row's text uses
 * that case too. A selection made by the user arrives in OnCommand and goes through SetDrive.
 * SetDrive selects the row, moves the linked directory list and calls OnChange. SetDirList keeps
 * the two-way link with the list, which each destructor undoes.
 */
#include "NewDriveComboWin.h"

#include "DriveInfoWin.h"
#include "FolderImagesWin.h"
#include "MbcsText.h"
#include "NewDirListWin.h"
#include "SystemNameWin.h"
#include "TextPaintWin.h"

namespace {

char UpperLetter(char letter)
{
    // Only ASCII letters change; any other character is returned as it is.
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

} // namespace

TNewDriveComboBox::TNewDriveComboBox(TWinControl& parent, std::string name, int id, const TBounds& bounds)
    : TComboBox(parent, std::move(name), id, bounds, TListDesign{true, false, 16})
{
    OnDrawRow = [this](int index, HDC dc, const RECT& rect, bool selected) { DrawRow(index, dc, rect, selected); };
    const std::string current = CurrentDirectory936();
    // Only a path like "C:\..." sets a drive; a UNC current folder leaves Drive_ at 0.
    if (current.size() >= 2 && current[1] == ':')
        Drive_ = InCase(current[0]);
    RebuildDrives();
}

TNewDriveComboBox::~TNewDriveComboBox()
{
    if (DirList_)
        DirList_->DriveCombo_ = nullptr;
}

char TNewDriveComboBox::InCase(char letter) const
{
    const char upper = UpperLetter(letter);
    // In lower case 'D' becomes 'd'; the arithmetic expects a letter.
    return TextCase_ == TNewTextCase::tcUpperCase ? upper : static_cast<char>(upper - 'A' + 'a');
}

void TNewDriveComboBox::SetDirList(TNewDirectoryListBox* list)
{
    // The old list is unlinked first so it no longer points back here.
    if (DirList_)
        DirList_->DriveCombo_ = nullptr;
    DirList_ = list;
    if (DirList_)
        DirList_->DriveCombo_ = this;
}

void TNewDriveComboBox::SetTextCase(TNewTextCase textCase)
{
    TextCase_ = textCase;
    // Re-cased so the letter still matches the rebuilt row texts.
    if (Drive_)
        Drive_ = InCase(Drive_);
    RebuildDrives();
}

// A floppy's medium is never touched: reading its label would spin it, or
// ask for a disk.
void TNewDriveComboBox::RebuildDrives()
{
    Clear();
    const DWORD drives = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        // Bit i stands for letter 'A'+i: bit 0 for A, bit 2 for C.
        if (!(drives & (1u << i)))
            continue;
        const char letter = InCase(static_cast<char>('A' + i));
        // The root passed to the system is always in upper case, whatever TextCase_ is.
        const std::string root = std::string(1, static_cast<char>('A' + i)) + ":\\";
        const TDriveKind kind = DriveKindOf(GetDriveTypeA(root.c_str()));
        const std::string label = kind == dvFloppy ? std::string() : VolumeLabel(letter);
        const std::string network = kind == dvNetwork ? NetworkName(letter) : std::string();
        // The kind is stored with the row, and DrawRow reads it back to pick the picture.
        AddItem(DriveItemText(letter, kind, label, network), kind);
    }
    SelectDriveItem();
}

void TNewDriveComboBox::SelectDriveItem()
{
    // Cleared first, so a letter with no matching row leaves nothing selected.
    SetItemIndex(-1);
    if (!Drive_)
        return;
    for (int i = 0; i < Count(); ++i) {
        const std::string text = Item(i);
        if (text.size() >= 2 && UpperLetter(text[0]) == UpperLetter(Drive_) && text[1] == ':') {
            SetItemIndex(i);
            return;
        }
    }
}

void TNewDriveComboBox::SetDrive(char letter)
{
    // Returns early only when the same drive is already selected. With no row selected, the same
    // letter goes through again, as it does after a failed choice.
    if (ItemIndex() >= 0 && letter && UpperLetter(letter) == UpperLetter(Drive_))
        return;
    const char previous = Drive_;
    try {
        // Letter 0 means no drive.
        Drive_ = letter ? InCase(letter) : 0;
        SelectDriveItem();
        // Entering the drive can raise; the catch below then puts back the letter.
        if (DirList_)
            DirList_->SetDrive(Drive_);
        if (OnChange)
            OnChange(*this);
    } catch (...) {
        // Only the letter is put back; the row selection stays as SelectDriveItem left it.
        Drive_ = previous;
        throw;
    }
}

bool TNewDriveComboBox::OnCommand(WORD code)
{
    if (code != CBN_SELCHANGE)
        return TComboBox::OnCommand(code);
    const int index = ItemIndex();
    if (index < 0)
        return true;
    try {
        // A row's first character is its drive letter.
        SetDrive(Item(index)[0]);
    } catch (...) {
        // The choice did not take: nothing is selected, and the error is
        // reported by whoever handles the event.
        SetItemIndex(-1);
        throw;
    }
    return true;
}

void TNewDriveComboBox::DrawRow(int index, HDC dc, const RECT& rect, bool selected)
{
    SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    if (index < 0)
        return;
    const int kind = static_cast<int>(ItemData(index));
    const int imageWidth = DrawRowImage(dc, DriveImage(kind), rect.left + 4, rect);
    RECT text = rect;
    // The text starts 8 pixels right of the image, which is itself 4 pixels in.
    text.left = rect.left + imageWidth + 8;
    const std::string caption = Item(index);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, FontHandle(Font()));
    DrawText936(dc, caption, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, old);
}
