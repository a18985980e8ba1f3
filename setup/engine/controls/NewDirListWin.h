// The directory list: the path of one folder as an indented tree (root,
// ancestors, the folder, its subfolders) that the user walks by double-click
// or Enter.
#pragma once

#include <string>
#include <vector>

#include "DirTree.h"
#include "LabelWin.h"
#include "ListBoxWin.h"

class TNewDriveComboBox;

class TNewDirectoryListBox : public TListBox {
public:
    TNewDirectoryListBox(TWinControl& parent, std::string name, int id, const TBounds& bounds);
    ~TNewDirectoryListBox() override;

    TNotifyEvent OnChange;
    // A label that always shows the directory.
    TLabel* DirLabel = nullptr;

    const std::string& Directory() const { return Directory_; }
    // Shows `path`; raises EInOutError when it cannot be entered, and then
    // stays where it was.
    void SelectPath(const std::string& path);
    // Switches to the drive's current directory.
    void SetDrive(char letter);
    void OpenSelected();
    void RebuildTree();

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    friend class TNewDriveComboBox;
    void DrawRow(int index, HDC dc, const RECT& rect, bool selected);
    void NotifyChange();
    bool SamePath(const std::string& a, const std::string& b) const;

    std::string Directory_;
    std::vector<TDirItem> Items_;
    bool PreservesCase_ = false;
    bool CaseSensitive_ = false;
    bool DriveChanging_ = false;
    TNewDriveComboBox* DriveCombo_ = nullptr;
};

// Raised when a folder or drive cannot be entered, with the system's text.
void EnterDirectory(const std::string& path);
