// The drive box: every drive with its picture and label; choosing one moves
// the linked directory list to it.
#pragma once

#include <vector>

#include "DirTree.h"
#include "ListBoxWin.h"

class TNewDirectoryListBox;

enum class TNewTextCase { tcLowerCase, tcUpperCase };

class TNewDriveComboBox : public TComboBox {
public:
    TNewDriveComboBox(TWinControl& parent, std::string name, int id, const TBounds& bounds);
    ~TNewDriveComboBox() override;

    TNotifyEvent OnChange;

    // The selected drive letter in the case of TextCase; 0 when none.
    char Drive() const { return Drive_; }
    // Selects the drive and moves the linked list there; on an error the
    // previous drive is kept and the error passes on.
    void SetDrive(char letter);
    void SetDirList(TNewDirectoryListBox* list);
    void SetTextCase(TNewTextCase textCase);
    void RebuildDrives();

protected:
    bool OnCommand(WORD code) override;

private:
    friend class TNewDirectoryListBox;
    char InCase(char letter) const;
    void DrawRow(int index, HDC dc, const RECT& rect, bool selected);
    void SelectDriveItem();

    char Drive_ = 0;
    TNewTextCase TextCase_ = TNewTextCase::tcLowerCase;
    TNewDirectoryListBox* DirList_ = nullptr;
};
