// The wizard: welcome, licence, information, destination folder, program
// group, ready, information after installing and finished pages.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "BitmapWin.h"
#include "ButtonWin.h"
#include "CheckBoxWin.h"
#include "EditWin.h"
#include "LabelWin.h"
#include "ListBoxWin.h"
#include "MemoWin.h"
#include "NewDirListWin.h"
#include "NewDriveComboWin.h"
#include "NotebookWin.h"
#include "PaintBoxWin.h"
#include "SetupChildFormWin.h"
#include "WizardPages.h"

// A forward declaration is enough because the form only keeps a reference to the background
// window.
class TMainForm;

// The public controls are the wizard's widgets. The private state tracks the current page and the
// page rules taken from the setup data.
class TWizardForm : public TSetupChildForm {
public:
    // Keeps a reference to the background window, so that window must outlive this form.
    explicit TWizardForm(TMainForm& background);

    // What the background window reads at the end of the wizard.
    std::string DirText() const { return DirEdit.Text(); }
    std::string GroupText() const { return GroupEdit.Text(); }
    bool NoIconsChecked() const { return NoIconsCheck.Checked(); }
    // Only YesRadio is read, so a restart counts as wanted exactly when that button is checked.
    bool RestartChecked() const { return YesRadio.Checked(); }
    bool ShowReadmeChecked() const { return ShowReadmeCheck.Checked(); }

    // The finished page asks about the restart, or offers the readme.
    void OfferRestart();
    void OfferReadme();
    // After the installation: the info-after page when there is a text,
    // else the finished page; shown again.
    void ShowClosingPage();

private:
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void ShowPage();
    void NextButtonClick();
    void BackButtonClick();
    void CancelButtonClick();
    std::optional<std::string> TypedFolder();
    bool ValidateFolder();
    bool ValidateGroup();
    void FillGroupList();
    void DirListChange();
    void GroupEditChange();
    void GroupListClick();
    void NoIconsCheckClick();
    void PicturePaintBoxPaint(HDC dc, const RECT& rect);
    void WelcomeBoxPaint(HDC dc, const RECT& rect);
    void SetupIconPaint(HDC dc, const RECT& rect);
    // Takes the value PageFocus chooses for the current page and its controls' state.
    void FocusControl(TPageFocus focus);
    std::string Subst(const std::string& text) const;
    void PlaceOnBackground();
    void PresetFolder();

    TMainForm& Background_;
    // The TWizardSetup that the page-navigation functions read to skip pages and to choose
    // buttons.
    TWizardSetup Pages_;
    // The wizard starts on the welcome page, which PreviousPage never leaves.
    TWizardPage CurPage_ = wpWelcome;
    TBitmap WizardBitmap;
    bool InternalClose_ = false;
    bool Shown_ = false;
    bool SettingGroup_ = false;

public:
    // Members are built in declaration order, so the private state above is initialised before any
    // of these controls and destroyed after them.
    TNotebook Notebook1;
    TPaintBox PicturePaintBox;
    TLabel ClickLabel;
    TPaintBox Bevel;
    TNotebook Notebook2;
    TPaintBox WelcomeBox;
    TLabel SelectFolderLabel;
    TEdit DirEdit;
    TNewDirectoryListBox DirList;
    TNewDriveComboBox DriveList;
    TLabel DiskSpaceLabel;
    TLabel IconsLabel;
    TEdit GroupEdit;
    TListBox GroupList;
    TCheckBox NoIconsCheck;
    TLabel ReadyLabel;
    TLabel FinishedLabel;
    TCheckBox ShowReadmeCheck;
    TRadioButton YesRadio;
    TRadioButton NoRadio;
    TPaintBox LicenseIcon;
    TLabel LicenseLabel1;
    TMemo LicenseMemo;
    TLabel LicenseLabel2;
    TPaintBox ReadmeBeforeIcon;
    TLabel InfoBeforeLabel;
    TMemo InfoBeforeMemo;
    TLabel InfoBeforeClickLabel;
    TPaintBox ReadmeAfterIcon;
    TLabel InfoAfterLabel;
    TMemo InfoAfterMemo;
    TLabel InfoAfterClickLabel;
    TButton BackButton;
    TButton NextButton;
    TButton CancelButton;
};
