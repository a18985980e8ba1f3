// The wizard's pages: which are skipped, where Next and Back lead, and how
// each page looks (caption, notebook pages, buttons, focus).
#pragma once

#include <optional>
#include <string>

enum TWizardPage {
    wpWelcome,
    wpLicense,
    wpInfoBefore,
    wpSelectDir,
    wpSelectGroup,
    wpReady,
    wpInfoAfter,
    wpFinished,
};

// What of the setup data decides the pages.
struct TWizardSetup {
    bool HasLicense = false;
    bool HasBeforeText = false;
    bool HasAfterText = false;
    bool OwnAppDir = false;
    bool NoDirPage = false;
    bool NoGroupPage = false;
    bool GroupWanted = false;
};

struct TSetupState;
// The setup data's say in the pages.
TWizardSetup WizardSetupOf(const TSetupState& state);

bool PageSkipped(TWizardPage page, const TWizardSetup& setup);
// The page Next leads to from `page` (not from the ready or finished page,
// which hand over to the background window).
TWizardPage NextPage(TWizardPage page, const TWizardSetup& setup);
// The page Back leads to; the welcome page stays.
TWizardPage PreviousPage(TWizardPage page, const TWizardSetup& setup);

enum class TPageFocus {
    NextButton,
    LicenseMemo,
    InfoBeforeMemo,
    DirEdit,
    NoIconsCheck,
    GroupEdit,
    InfoAfterMemo,
    ShowReadmeCheck,
    YesRadio,
    NoRadio,
};

// The state of the controls that decide the focus of a page.
struct TFocusState {
    bool NoIconsChecked = false;
    bool ShowReadmeVisible = false;
    bool YesRadioVisibleAndChecked = false;
    bool NoRadioVisibleAndChecked = false;
};

struct TPageLook {
    std::string Caption;
    int Notebook1Page = 0;
    std::optional<int> Notebook2Page;
    bool BackVisible = false;
    bool CancelVisible = false;
    std::string NextCaption;
    std::string CancelCaption;
    std::string ClickLabel;
};

TPageLook PageLook(TWizardPage page, const TWizardSetup& setup);
TPageFocus PageFocus(TWizardPage page, const TFocusState& state);
